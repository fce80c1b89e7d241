// Running-job load (lsQuery with a 30-component bill of material) on the plant-sized database
// with a 1,000,000-row and a 10,000-row stock ledger. The stock sums must go through the ledger's
// index, so both cost about the same.
#include "Bench.h"
#include "BenchQuery.h"
#include "PlantData.h"

#include "foundation/Clock.h"
#include "foundation/ModDB.h"
#include "production/frm_S_dayReport.h"
#include "ui/fpSpread.h"

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <vector>

namespace {

struct LoadResult {
    bool ok = false;
    std::vector<double> times; // ms of each timed load
    bool indexed = false;      // the stock read searches the ledger through an index
    double median() const { return Bench::median(times); }
};

// Times `count` loads of a running job on the database with that ledger, after a warm-up load.
bool timeLoads(int ledgerRows, int count, LoadResult &r)
{
    if (!PlantData::connect(ledgerRows)) return false;
    const PlantData::RunningJob job = PlantData::runningJob(0);
    if (job.seq.isEmpty()) return false;

    frm_S_dayReport *f = frm_S_dayReport::instance();
    auto handOver = [&] {
        f->lblProduct_Gubun->setText(job.productType);
        f->lvSerchSQL = SqlStatement(QStringLiteral("B_PR.process_code = ?"), {job.processCode});
        f->lblProcess_code->setText(job.processCode);
        f->lvEquipment_code = job.equipmentCode;
        f->lblseq->setText(job.seq);
        f->lblOp_seq_sub->setText(job.opSeqSub);
        f->lsQuery();
    };
    handOver();
    if (f->ss->maxRows() != 30) {
        std::fprintf(stderr, "bench_dayreport: %d components instead of 30\n", f->ss->maxRows());
        return false;
    }
    for (int i = 0; i < count; ++i) {
        QElapsedTimer t;
        t.start();
        handOver();
        r.times.push_back(t.nsecsElapsed() / 1e6);
    }
    r.indexed = Bench::ledgerIndexed(f->bottomQueryStatement());
    r.ok = true;
    return true;
}

Bench::Register reg("dayreport", [] {
    // Rounds alternate between the two files so a drift of the machine touches both alike.
    LoadResult big, small;
    bool ok = true;
    for (int round = 0; round < 4 && ok; ++round)
        ok = timeLoads(PlantData::kBigLedger, 8, big) && timeLoads(PlantData::kSmallLedger, 8, small);
    frm_S_dayReport::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!ok) {
        std::fprintf(stderr, "bench_dayreport: plant database not available\n");
        return;
    }
    const double bigMs = big.median(), smallMs = small.median();
    Bench::figure(QStringLiteral("running-load-ms-ledger-1000000"), bigMs);
    Bench::figure(QStringLiteral("running-load-ms-ledger-10000"), smallMs);
    Bench::figure(QStringLiteral("running-load-ledger-index-used"), big.indexed && small.indexed ? 1 : 0);
    Bench::figure(QStringLiteral("running-load-ledger-scaling"), smallMs > 0 ? bigMs / smallMs : 0);
});

} // namespace
