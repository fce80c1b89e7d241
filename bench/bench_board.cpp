// The work-order board on the plant-sized database: the refresh against the bare read of its
// query, and the job start on the large ledger against the small one.
#include "Bench.h"
#include "PlantData.h"

#include "foundation/ModDB.h"
#include "production/frm_S_dayReport.h"
#include "production/frm_S_jakupjisi_list_Total.h"
#include "ui/Modal.h"
#include "ui/fpSpread.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Board = frm_S_jakupjisi_list_Total;

// Median of `runs` timed calls (ms) after two untimed ones; `between` runs untimed after each.
double medianMs(int runs, const std::function<void()> &fn, const std::function<void()> &between = {})
{
    std::vector<double> t;
    for (int i = 0; i < runs + 2; ++i) {
        QElapsedTimer timer;
        timer.start();
        fn();
        const double ms = timer.nsecsElapsed() / 1e6;
        if (between) between();
        if (i >= 2) t.push_back(ms);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// The list query read as plainly as Qt reads it: every field of every row.
int bareRead(const SqlStatement &st)
{
    QSqlQuery q(gAdoCn->db());
    q.setForwardOnly(true);
    q.prepare(st.text);
    for (const QVariant &v : st.values) q.addBindValue(v);
    if (!q.exec()) return -1;
    int rows = 0;
    QVariant sink;
    while (q.next()) {
        for (int i = 0; i < 18; ++i) sink = q.value(i);
        ++rows;
    }
    return rows;
}

int rowOf(Board *b, const QString &seq)
{
    const int c = b->ss->colFromId(QStringLiteral("작업번호"));
    for (int r = 1; r <= b->ss->maxRows(); ++r)
        if (b->ss->text(c, r) == seq) return r;
    return 0;
}

void boardRefresh()
{
    Modal::setAutoClose(true);
    if (!PlantData::connect(PlantData::kBigLedger)) {
        std::fprintf(stderr, "board-refresh: no plant database\n");
        return;
    }
    Board *b = Board::instance();
    const SqlStatement st = b->lsListSQL();
    const int rows = bareRead(st);
    const double read = medianMs(15, [&] { bareRead(st); });
    const double refresh = medianMs(15, [&] { b->lsQuery(); });
    if (b->ss->maxRows() != rows) std::fprintf(stderr, "board-refresh: grid %d rows, read %d\n", b->ss->maxRows(), rows);
    Bench::figure(QStringLiteral("board-rows"), rows);
    Bench::figure(QStringLiteral("board-read-ms"), read);
    Bench::figure(QStringLiteral("board-refresh-ms"), refresh);
    Bench::figure(QStringLiteral("board-refresh-ratio"), read > 0 ? refresh / read : 0);
}

// "작업시작" on an open order: the start transaction and the hand-over to the running-job screen.
// The order is put back after each start, outside the timing.
double jobStartMs(int ledgerRows, double *txnMs)
{
    if (!PlantData::connect(ledgerRows)) return -1;
    const PlantData::OpenOrder order = PlantData::openOrder(0);
    if (order.seq.isEmpty()) return -1;
    Board *b = Board::instance();
    b->btnFind_Click();
    auto select = [&] { b->ss->setActiveCell(1, rowOf(b, order.seq)); };
    auto putBack = [&] {
        PlantData::resetOpenOrder(order.seq);
        b->btnFind_Click();
        select();
    };
    select();
    if (rowOf(b, order.seq) == 0) return -1;
    const double click = medianMs(15, [&] { b->btnStart->click(); }, putBack);

    Board::JobOrder o;
    o.seq = order.seq;
    o.jisiDate = order.jisiDate;
    o.processCode = order.processCode;
    o.equipmentCode = order.equipmentCode;
    o.productCode = order.productCode;
    *txnMs = medianMs(15, [&] { Board::lsJobStart(o); }, [&] { PlantData::resetOpenOrder(order.seq); });
    if (frm_S_dayReport::exists()) frm_S_dayReport::unload();
    return click;
}

void jobStart()
{
    Modal::setAutoClose(true);
    double bigTxn = 0, smallTxn = 0;
    const double small = jobStartMs(PlantData::kSmallLedger, &smallTxn);
    const double big = jobStartMs(PlantData::kBigLedger, &bigTxn);
    if (small <= 0 || big <= 0) {
        std::fprintf(stderr, "job-start: no plant database or no open order\n");
        return;
    }
    Bench::figure(QStringLiteral("job-start-ms-10000"), small);
    Bench::figure(QStringLiteral("job-start-ms-1000000"), big);
    Bench::figure(QStringLiteral("job-start-txn-ms-10000"), smallTxn);
    Bench::figure(QStringLiteral("job-start-txn-ms-1000000"), bigTxn);
    Bench::figure(QStringLiteral("job-start-ledger-scaling"), big / small);
}

Bench::Register r1("board-refresh", boardRefresh);
Bench::Register r2("job-start", jobStart);

} // namespace
