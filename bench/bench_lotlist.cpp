// Lot picker list (lsLotQuery) of one component whose ledger history holds 2,000 rows in 40 lots,
// on the plant-sized database with a 1,000,000-row and a 10,000-row stock ledger. The per-lot sums
// must search the ledger through an index, so both cost about the same.
#include "Bench.h"
#include "BenchQuery.h"
#include "PlantData.h"

#include "foundation/ModDB.h"
#include "production/frm_S_lot_select.h"
#include "production/LotSelect.h"
#include "ui/fpSpread.h"

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <vector>

namespace {

const QString kComponent = QStringLiteral("MLOT0001");

struct Result {
    std::vector<double> times; // ms of each timed list
    bool indexed = false;
    double median() const { return Bench::median(times); }
};

bool run(const QString &sql)
{
    QSqlQuery q(gAdoCn->db());
    if (q.exec(sql)) return true;
    std::fprintf(stderr, "bench_lotlist: %s\n", qPrintable(q.lastError().text()));
    return false;
}

// The component and its history: 40 lots of 50 movements each over the past year, most of them
// still in stock. Removed again by removeComponent().
bool addComponent()
{
    return run(QStringLiteral(
               "INSERT INTO B_PRODUCT_MASTER (product_code, type, pumbun, product_name, unit_code, use_yn) "
               "VALUES ('MLOT0001', '자재', 'LOT-BENCH', '로트 원자재', 'KG', 1)"))
           && run(QStringLiteral(
               "INSERT INTO S_PRODUCT_STORE (Ipgo_no, ipgo_NO_SUB, PRODUCT_CODE, process_code, ipgo_su, culgo_su,"
               " CULGO_TYPE, lot_no, JEGO_SU, REG_DATE, last_date, last_time, user_id)"
               " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i < 1999),"
               " r AS (SELECT i, date('now', 'localtime', '-' || (365 - i * 360 / 2000) || ' days') AS d FROM n)"
               " SELECT 'B' || i, 'B' || i, 'MLOT0001', '', CASE WHEN (i / 40) % 5 < 3 THEN 40.25 ELSE NULL END,"
               " CASE WHEN (i / 40) % 5 < 3 THEN NULL ELSE 30.5 END,"
               " CASE WHEN (i / 40) % 5 < 3 THEN '재공품추가' ELSE '재공품소모' END,"
               " printf('LB%03d', i % 40), 0, d, d, '080000', '' FROM r"));
}

void removeComponent()
{
    run(QStringLiteral("DELETE FROM S_PRODUCT_STORE WHERE PRODUCT_CODE = 'MLOT0001'"));
    run(QStringLiteral("DELETE FROM B_PRODUCT_MASTER WHERE product_code = 'MLOT0001'"));
}

bool timeLists(int ledgerRows, int count, Result &r)
{
    if (!PlantData::connect(ledgerRows)) return false;
    if (!addComponent()) return false;
    frm_S_lot_select *p = frm_S_lot_select::instance();
    p->lsProductCode(kComponent, QStringLiteral("0"), QString(), QString());
    p->lsLotQuery(); // warm-up
    bool ok = p->ss->maxRows() == 40;
    if (!ok) std::fprintf(stderr, "bench_lotlist: %d lots instead of 40\n", p->ss->maxRows());
    for (int i = 0; ok && i < count; ++i) {
        QElapsedTimer t;
        t.start();
        p->lsLotQuery();
        r.times.push_back(t.nsecsElapsed() / 1e6);
    }
    r.indexed = Bench::ledgerIndexed(LotSelect::listStatement(kComponent, QStringLiteral("9999-12-31")));
    removeComponent();
    return ok;
}

Bench::Register reg("lot-list", [] {
    // Rounds alternate between the two files so a drift of the machine touches both alike.
    Result big, small;
    bool ok = true;
    for (int round = 0; round < 4 && ok; ++round)
        ok = timeLists(PlantData::kBigLedger, 10, big) && timeLists(PlantData::kSmallLedger, 10, small);
    frm_S_lot_select::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!ok) {
        std::fprintf(stderr, "bench_lotlist: plant database not available\n");
        return;
    }
    const double bigMs = big.median(), smallMs = small.median();
    Bench::figure(QStringLiteral("lot-list-ms-ledger-1000000"), bigMs);
    Bench::figure(QStringLiteral("lot-list-ms-ledger-10000"), smallMs);
    Bench::figure(QStringLiteral("lot-list-ledger-index-used"), big.indexed && small.indexed ? 1 : 0);
    Bench::figure(QStringLiteral("lot-list-ledger-scaling"), smallMs > 0 ? bigMs / smallMs : 0);
});

} // namespace
