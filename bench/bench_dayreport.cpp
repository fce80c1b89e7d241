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
    double ms = 0;        // median of the timed loads
    bool indexed = false; // the stock read searches the ledger through an index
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

LoadResult timeLoad(int ledgerRows)
{
    LoadResult r;
    if (!PlantData::connect(ledgerRows)) return r;
    const PlantData::RunningJob job = PlantData::runningJob(0);
    if (job.seq.isEmpty()) return r;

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
    handOver(); // warm the page cache and the statement
    if (f->ss->maxRows() != 30) {
        std::fprintf(stderr, "bench_dayreport: %d components instead of 30\n", f->ss->maxRows());
        return r;
    }
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer t;
        t.start();
        handOver();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    r.ms = times[times.size() / 2];
    r.indexed = ledgerIndexed(f->bottomQueryStatement());
    r.ok = true;
    return r;
}

Bench::Register reg("dayreport", [] {
    const LoadResult big = timeLoad(PlantData::kBigLedger);
    const LoadResult small = timeLoad(PlantData::kSmallLedger);
    frm_S_dayReport::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!big.ok || !small.ok) {
        std::fprintf(stderr, "bench_dayreport: plant database not available\n");
        return;
    }
    Bench::figure(QStringLiteral("running-load-ms-ledger-1000000"), big.ms);
    Bench::figure(QStringLiteral("running-load-ms-ledger-10000"), small.ms);
    Bench::figure(QStringLiteral("running-load-ledger-index-used"), big.indexed && small.indexed ? 1 : 0);
    Bench::figure(QStringLiteral("running-load-ledger-scaling"), small.ms > 0 ? big.ms / small.ms : 0);
});

} // namespace
