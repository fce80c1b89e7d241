/*
 * Seeds a plant database with reference data, work orders and production records, then reads back
 * what the order board shows. The SQL builders only return text, and `open` hands that text to
 * `TestDb::openPlant`. `scalar` and `exec` run on the program's shared connection, so they work
 * only after `open` has succeeded. The grid readers look up a column of the board's `ss` grid by
 * its id and scan rows from 1 up to `maxRows()`. `reset` is meant to run before each test so every
 * test starts with no board or screen loaded and with dialogs and the clock in a known state.
 */
#pragma once
// A plant database of the board's own orders, a fixed clock and the board on it.
#include "tests/support/FixedClock.h"
#include "tests/support/TestDb.h"

#include "foundation/Clock.h"
#include "foundation/ModDB.h"
#include "foundation/MsgBox.h"
#include "production/frm_S_dayReport.h"
#include "production/frm_S_jakupjisi_list_Total.h"
#include "ui/fpSpread.h"
#include "ui/Modal.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace BoardFixture {

// The day the tests run on, whatever the machine's date.
inline QDateTime fixedNow() { return QDateTime(QDate(2026, 3, 10), QTime(10, 30, 15)); }

// The products cover distinct process cases: PM and PN store a NULL process_code, PE stores the
// empty text, and the others point at processes 004, 005 and 006. This lets tests tell NULL apart
// from ''.
inline QString productsSql()
{
    return QStringLiteral(
        "INSERT INTO B_PROCESS VALUES ('001','배합'),('002','사출'),('004','염색'),('005','건조'),('006','도장');\n"
        "INSERT INTO B_EQUIPMENT VALUES ('E01','사출기 1호','127.0.0.1'),('E02','도장 부스','127.0.0.1');\n"
        "INSERT INTO B_EMPLOYEE (employee_no, employee_name) VALUES ('0101','김민수'),('0102','이서연');\n"
        "INSERT INTO B_PRODUCT_MASTER (product_code, type, pumbun, product_name, standard, unit_code, process_code) "
        "VALUES\n"
        " ('PM','자재','PM-01','원료','25kg','KG',NULL),\n"
        " ('P4','완제품','P4-01','염색품','100x10','EA','004'),\n"
        " ('P5','반제품','P5-01','건조품','50x5','EA','005'),\n"
        " ('P6','완제품','P6-01','도장품','80x8','EA','006'),\n"
        " ('PN','완제품','PN-01','무공정품','10x1','EA',NULL),\n"
        " ('PE','완제품','PE-01','빈공정품','10x2','EA','');\n");
}

// One work order; `endDate` and `endYn` may be "NULL".
inline QString orderSql(const QString &seq, const QString &product, const QString &endYn, const QString &endDate,
                        const QString &jisiDate = QStringLiteral("2026-03-10"),
                        const QString &process = QStringLiteral("002"),
                        const QString &equipment = QStringLiteral("E01"),
                        const QString &employee = QStringLiteral("0101"), const QString &qty = QStringLiteral("500"),
                        const QString &su = QStringLiteral("2"))
{
    // Each value is wrapped in single quotes unless it is exactly "NULL", which stays bare so the
    // column gets SQL NULL. For example, "2" becomes '2', while "NULL" stays NULL.
    auto lit = [](const QString &v) -> QString {
        return v == QLatin1String("NULL") ? v : QStringLiteral("'") + v + QStringLiteral("'");
    };
    // prod_no is the first 11 characters of seq, and qty and su go in unquoted as numbers. The
    // second .arg call fills the two placeholders left over, %10 and %11.
    return QStringLiteral("INSERT INTO B_JAKUPJISI_MASTER (seq, prod_no, jisi_date, process_code, equipment_code, "
                          "product_code, color, order_qty, employee_Su, employee_No, end_yn, end_date) VALUES "
                          "(%1, %2, %3, %4, %5, %6, '흑색', %7, %8, %9, %10, %11);\n")
        .arg(lit(seq), lit(seq.left(11)), lit(jisiDate), lit(process), lit(equipment), lit(product), qty, su,
             lit(employee))
        .arg(lit(endYn), lit(endDate));
}

// The record's process, equipment and product are fixed. The default edate is stored as the empty
// text '', not NULL.
inline QString recordSql(const QString &key, const QString &seq, const QString &edate = QString())
{
    return QStringLiteral("INSERT INTO P_SANGSAN_MASTER (op_seq_sub, Seq, Process_Code, Equipment_Code, Product_Code, "
                          "Qty, Bad_Qty, Sdate, Stime, Edate, Etime, JISI_DATE, Jakup_Date, employee_Su, employee_no) "
                          "VALUES ('%1', '%2', '002', 'E01', 'P4', 0, 0, '2026-03-10', '08:00', '%3', '', "
                          "'2026-03-10', '2026-03-10', 2, '0101');\n")
        .arg(key, seq, edate);
}

// Builds dir/MES_Korvan.sqlite from the schema (and the demo) plus `sql`, points the program at
// it, connects and fixes the clock.
inline bool open(const QTemporaryDir &dir, const QString &sql, bool withDemo = false)
{
    // Only whether openPlant returns an empty string matters here. Any non-empty result counts as
    // success.
    if (TestDb::openPlant(dir.path(), sql, withDemo).isEmpty()) return false;
    return true;
}

inline QVariant scalar(const QString &sql, const QVariantList &values = {})
{
    // A failed exec and an empty result both return an invalid QVariant. Otherwise the result is
    // column 0 of the first row.
    QSqlQuery q(gAdoCn->db());
    q.prepare(sql);
    for (const QVariant &v : values) q.addBindValue(v);
    if (!q.exec() || !q.next()) return QVariant();
    return q.value(0);
}

// The result of prepare is not checked. A bad statement shows up as exec returning false, and no
// error is logged.
inline bool exec(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(gAdoCn->db());
    q.prepare(sql);
    for (const QVariant &v : values) q.addBindValue(v);
    return q.exec();
}

// Grid row of an order key on the board, 0 when not listed.
inline int rowOf(frm_S_jakupjisi_list_Total *b, const QString &seq)
{
    // Grid rows are 1-based, so returning 0 can only mean the order is absent. When the same key
    // appears more than once, the first row that matches wins.
    const int c = b->ss->colFromId(QStringLiteral("작업번호"));
    for (int r = 1; r <= b->ss->maxRows(); ++r)
        if (b->ss->text(c, r) == seq) return r;
    return 0;
}

inline QStringList listedSeqs(frm_S_jakupjisi_list_Total *b)
{
    QStringList out;
    const int c = b->ss->colFromId(QStringLiteral("작업번호"));
    // Every row up to maxRows is included, so blank rows add empty strings to the list.
    for (int r = 1; r <= b->ss->maxRows(); ++r) out << b->ss->text(c, r);
    return out;
}

inline QString cell(frm_S_jakupjisi_list_Total *b, const QString &id, int row)
{
    return b->ss->text(b->ss->colFromId(id), row);
}

// Drops the single instances so the next test starts from a fresh board and screen.
inline void unloadForms()
{
    // The forms are unloaded, and then pending DeferredDelete events are flushed. This destroys
    // any deleteLater'd widgets now, before the next test creates fresh instances.
    frm_S_dayReport::unload();
    frm_S_jakupjisi_list_Total::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void reset()
{
    unloadForms();
    // Scripts and histories are cleared, and auto-close and auto-answer are switched on, so no
    // dialog blocks a test. The clock is then held at fixedNow.
    Modal::clearScripts();
    Modal::clearHistory();
    Modal::setAutoClose(true);
    MsgBox::clearHistory();
    MsgBox::setAutoAnswer(true);
    FixedClock::hold(fixedNow());
}

} // namespace BoardFixture
