// The older list by process step on the plant-sized database with 50,000 step rows: its refresh
// against the bare read of its query.
#include "Bench.h"
#include "BenchQuery.h"
#include "PlantData.h"

#include "foundation/Clock.h"
#include "foundation/ModDB.h"
#include "production/frm_S_jakupjisi_list.h"
#include "ui/fpSpread.h"
#include "ui/Modal.h"

#include <algorithm>
#include <cstdio>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <vector>

namespace {

using Bench::bareRead;
using Bench::median;

// A copy of the plant in a folder of its own, with five steps per work order; the steps of every
// 33rd order were finished today.
bool buildPlant(const QString &dir)
{
    // An empty path means no plant database is available, and the case gives up.
    const QString src = PlantData::databaseFile(PlantData::kSmallLedger);
    if (src.isEmpty()) return false;
    QDir().mkpath(dir);
    const QString file = QDir(dir).filePath(QStringLiteral("MES_Korvan.sqlite"));
    // QFile::copy does not overwrite, so a copy left by an earlier run is removed first.
    QFile::remove(file);
    if (!QFile::copy(src, file)) return false;
    // The copy of deploy.ini is not checked.
    QFile::copy(QDir(QFileInfo(src).path()).filePath(QStringLiteral("deploy.ini")),
                QDir(dir).filePath(QStringLiteral("deploy.ini")));
    if (!PlantData::connectProgramDir(dir)) return false;
    const QString today = Clock::now().date().toString(QStringLiteral("yyyy-MM-dd"));
    QSqlQuery q(gAdoCn->db());
    // Each master row is crossed with k = 1..5 to give five steps; Seq_Sub is seq, '0', k, e.g.
    // seq 123 step 4 gives 12304. A finished order ('3') keeps all steps finished with its end
    // date, an order in state '2' marks only step 1 as '2', and every other step is '1'. ANALYZE
    // after the commit refreshes the planner's statistics for the new rows.
    const bool ok =
        q.exec(QStringLiteral("BEGIN"))
        && q.exec(QStringLiteral(
            "INSERT INTO B_JAKUPJISI_MASTER_SUB (Seq_Sub, Seq, PROD_NO, Jakup_Sun, JISI_DATE, process_code,"
            " PRODUCT_CODE, ORDER_QTY, QTY, EMPLOYEE_Su, EMPLOYEE_No, Order_No, No, Wan_Yn, END_YN, end_date)"
            " SELECT m.seq || '0' || n.k, m.seq, m.prod_no, n.k, m.jisi_date, m.process_code, m.product_code,"
            "        m.order_qty, 0, m.employee_Su, m.employee_No, 'SO-' || m.prod_no, n.k, '',"
            "        CASE WHEN m.end_yn = '3' THEN '3' WHEN m.end_yn = '2' AND n.k = 1 THEN '2' ELSE '1' END,"
            "        CASE WHEN m.end_yn = '3' THEN m.end_date END"
            " FROM B_JAKUPJISI_MASTER m,"
            "      (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5) n"))
        && q.exec(QStringLiteral("UPDATE B_JAKUPJISI_MASTER_SUB SET END_YN = '3', end_date = '%1'"
                                 " WHERE Seq IN (SELECT seq FROM B_JAKUPJISI_MASTER WHERE rowid % 33 = 0)")
                      .arg(today))
        && q.exec(QStringLiteral("COMMIT")) && q.exec(QStringLiteral("ANALYZE"));
    return ok;
}

void olderListRefresh()
{
    Modal::setAutoClose(true);
    const QString dir = QDir(Bench::workDir()).filePath(QStringLiteral("olderlist"));
    if (!buildPlant(dir)) {
        std::fprintf(stderr, "older-list-refresh: no plant database\n");
        return;
    }
    QSqlQuery q(gAdoCn->db());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM B_JAKUPJISI_MASTER_SUB"));
    const int steps = q.next() ? q.value(0).toInt() : 0;
    // The lowest Seq with an open step becomes the form's seq; it stays empty if no step is open.
    q.exec(QStringLiteral("SELECT Seq FROM B_JAKUPJISI_MASTER_SUB WHERE END_YN = '1' ORDER BY Seq"));
    const QString open = q.next() ? q.value(0).toString() : QString();
    // Releases the result set before the form runs its own queries on the same connection.
    q.finish();

    frm_S_jakupjisi_list *f = frm_S_jakupjisi_list::instance();
    f->lvSeq = open;
    const SqlStatement st = f->lsListSQL();
    // The untimed first read gives the row count that is later checked against the grid.
    const int rows = bareRead(st, 22);
    std::vector<double> reads, refreshes;
    // Each of the 33 iterations times a bare read and then a refresh, so drift touches both alike;
    // the first 3 are dropped, leaving 30 of each.
    for (int i = 0; i < 33; ++i) {
        QElapsedTimer t;
        t.start();
        bareRead(st, 22);
        const double r = t.nsecsElapsed() / 1e6;
        t.restart();
        f->lsQuery();
        const double l = t.nsecsElapsed() / 1e6;
        if (i >= 3) {
            reads.push_back(r);
            refreshes.push_back(l);
        }
    }
    // A mismatch is only reported; the figures are still printed.
    if (f->ss->maxRows() != rows)
        std::fprintf(stderr, "older-list-refresh: grid %d rows, read %d\n", f->ss->maxRows(), rows);
    frm_S_jakupjisi_list::unload();
    const double read = median(reads), refresh = median(refreshes);
    Bench::figure(QStringLiteral("older-list-steps"), steps);
    Bench::figure(QStringLiteral("older-list-rows"), rows);
    Bench::figure(QStringLiteral("older-list-read-ms"), read);
    Bench::figure(QStringLiteral("older-list-refresh-ms"), refresh);
    // Reads 0 when the read median is 0; e.g. a 12 ms refresh against a 4 ms read gives 3.
    Bench::figure(QStringLiteral("older-list-refresh-ratio"), read > 0 ? refresh / read : 0);
}

const Bench::Register reg("older-list-refresh", &olderListRefresh);

} // namespace
