// Running-job load (lsQuery with a 30-component bill of material) on the plant-sized database
// with a 1,000,000-row and a 10,000-row stock ledger. The stock sums must go through the ledger's
// index, so both cost about the same.
#include "Bench.h"
#include "PlantData.h"

#include "foundation/Clock.h"
#include "foundation/ModDB.h"
#include "production/frm_S_dayReport.h"
#include "ui/fpSpread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct LoadResult {
    bool ok = false;
    std::vector<double> times; // ms of each timed load
    bool indexed = false;      // the stock read searches the ledger through an index
    double median()
    {
        std::sort(times.begin(), times.end());
        return times.empty() ? 0 : times[times.size() / 2];
    }
};

// The query plan of the component read: true when every use of the ledger is an index search.
bool ledgerIndexed(const SqlStatement &st)
{
    QSqlQuery q(gAdoCn->db());
    if (!q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + st.text)) return false;
    for (const QVariant &v : st.values) q.addBindValue(v);
    if (!q.exec()) return false;
    bool seen = false, scanned = false;
    while (q.next()) {
        // Rows of the ledger (alias S) read as "SEARCH S USING INDEX ..." or "SCAN S ...".
        const QStringList words = q.value(3).toString().split(QLatin1Char(' '));
        if (words.size() < 2 || words[1] != QLatin1String("S")) continue;
        if (words[0] == QLatin1String("SEARCH") && words.contains(QStringLiteral("INDEX")))
            seen = true;
        else
            scanned = true;
    }
    return seen && !scanned;
}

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
    r.indexed = ledgerIndexed(f->bottomQueryStatement());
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
