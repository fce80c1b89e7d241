// The work-order board on the plant-sized database: the refresh against the bare read of its
// query, and the job start on the large ledger against the small one.
#include "Bench.h"
#include "BenchQuery.h"
#include "PlantData.h"

#include "foundation/ModDB.h"
#include "production/frm_S_dayReport.h"
#include "production/frm_S_jakupjisi_list_Total.h"
#include "ui/fpSpread.h"
#include "ui/Modal.h"

#include <algorithm>
#include <cstdio>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <vector>

namespace {

using Bench::bareRead;
using Bench::median;

using Board = frm_S_jakupjisi_list_Total;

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
    const int rows = bareRead(st, 18);
    // Taking turns, so a busy machine weighs on both alike.
    std::vector<double> reads, refreshes;
    for (int i = 0; i < 33; ++i) {
        QElapsedTimer t;
        t.start();
        bareRead(st, 18);
        const double r = t.nsecsElapsed() / 1e6;
        t.restart();
        b->lsQuery();
        const double f = t.nsecsElapsed() / 1e6;
        if (i >= 3) {
            reads.push_back(r);
            refreshes.push_back(f);
        }
    }
    const double read = median(reads), refresh = median(refreshes);
    if (b->ss->maxRows() != rows)
        std::fprintf(stderr, "board-refresh: grid %d rows, read %d\n", b->ss->maxRows(), rows);
    Bench::figure(QStringLiteral("board-rows"), rows);
    Bench::figure(QStringLiteral("board-read-ms"), read);
    Bench::figure(QStringLiteral("board-refresh-ms"), refresh);
    Bench::figure(QStringLiteral("board-refresh-ratio"), read > 0 ? refresh / read : 0);
}

// "작업시작" on an open order: the start transaction and the hand-over to the running-job screen.
// The order is put back after each start, outside the timing. The two databases take turns in
// blocks, so a busy machine weighs on both alike.
struct StartTimes {
    std::vector<double> click, txn;
};

bool jobStartBlock(int ledgerRows, StartTimes &out)
{
    if (!PlantData::connect(ledgerRows)) return false;
    const PlantData::OpenOrder order = PlantData::openOrder(0);
    if (order.seq.isEmpty()) return false;
    Board *b = Board::instance();
    b->btnFind_Click();
    auto select = [&] { b->ss->setActiveCell(1, rowOf(b, order.seq)); };
    select();
    if (rowOf(b, order.seq) == 0) return false;
    JobStart::Order o;
    o.seq = order.seq;
    o.jisiDate = order.jisiDate;
    o.processCode = order.processCode;
    o.equipmentCode = order.equipmentCode;
    o.productCode = order.productCode;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer t;
        t.start();
        b->btnStart->click();
        const double click = t.nsecsElapsed() / 1e6;
        PlantData::resetOpenOrder(order.seq);
        b->btnFind_Click();
        select();
        t.restart();
        JobStart::start(o);
        const double txn = t.nsecsElapsed() / 1e6;
        PlantData::resetOpenOrder(order.seq);
        if (i >= 2) { // the first two warm the connection's cache
            out.click.push_back(click);
            out.txn.push_back(txn);
        }
    }
    return true;
}

void jobStart()
{
    Modal::setAutoClose(true);
    StartTimes small, big;
    for (int block = 0; block < 4; ++block) {
        if (!jobStartBlock(PlantData::kSmallLedger, small) || !jobStartBlock(PlantData::kBigLedger, big)) {
            std::fprintf(stderr, "job-start: no plant database or no open order\n");
            return;
        }
    }
    if (frm_S_dayReport::exists()) frm_S_dayReport::unload();
    const double s = median(small.click), l = median(big.click);
    Bench::figure(QStringLiteral("job-start-ms-10000"), s);
    Bench::figure(QStringLiteral("job-start-ms-1000000"), l);
    Bench::figure(QStringLiteral("job-start-txn-ms-10000"), median(small.txn));
    Bench::figure(QStringLiteral("job-start-txn-ms-1000000"), median(big.txn));
    Bench::figure(QStringLiteral("job-start-ledger-scaling"), s > 0 ? l / s : 0);
}

Bench::Register r1("board-refresh", boardRefresh);
Bench::Register r2("job-start", jobStart);

} // namespace
