/*
 * Builds a small plant database for the older list, work-order registration and continue-entry
 * tests, then gives them ways to read, write and break it. `open` runs the fixed master rows ahead
 * of each test's own SQL, which it composes from `stepSql` and `recordSql`, under the fixed clock.
 * `value`, `exec` and `count` query the connection that `Plant::open` set up through `gAdoCn`, so
 * they need `open` to have succeeded first. `snapshot` captures the three tables a save can touch
 * as text to compare before and after. `breakKeyReads`, `failUpdates` and `failInserts` inject
 * failures, and `notices` pulls the message texts out of the modal history.
 */
#pragma once
// A small plant of process steps for the older list, work-order registration and the continue
// entry: one order with its steps, products set up on machines, a fixed clock.
#include "picker_fixture.h"
#include "support/FixedClock.h"

#include "foundation/Clock.h"
#include "foundation/ModDB.h"
#include "foundation/MsgBox.h"
#include "ui/Modal.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace OlderFx {

inline QDateTime fixedNow() { return QDateTime(QDate(2026, 3, 10), QTime(10, 30, 15)); }
inline const QString kToday = QStringLiteral("2026-03-10");
// Its first 11 characters, "20260308001", are the master row's prod_no, which is what `stepSql`
// derives from `seq.left(11)`.
inline const QString kOrder = QStringLiteral("20260308001001"); // an order dated two days ago
inline const QString kOrderDate = QStringLiteral("2026-03-08");

inline QString masterSql()
{
    // Process codes 'IN3' and 'in3' differ only in case and both run P1 on E01. P3's car code 'XX'
    // has no B_CAR row. Only the third order has end_yn '3' and an end date.
    return QStringLiteral(
        "INSERT INTO B_PROCESS VALUES ('001','배합'),('002','사출'),('003','세빙'),('IN3','입고'),('in3','입고2');\n"
        "INSERT INTO B_EQUIPMENT VALUES ('E01','사출기 1호','127.0.0.1'),('E02','도장 부스','127.0.0.1');\n"
        "INSERT INTO B_EMPLOYEE (employee_no, employee_name) VALUES ('0101','김민수'),('0102','이서연');\n"
        "INSERT INTO B_CAR VALUES ('CN7','아반떼'),('DN8','쏘나타');\n"
        "INSERT INTO B_PRODUCT_MASTER (product_code, type, pumbun, product_name, standard, unit_code, car_code) "
        "VALUES\n"
        " ('P1','완제품','P1-01','범퍼','100x10','EA','CN7'),\n"
        " ('P2','반제품','P2-01','브라켓','50x5','EA','DN8'),\n"
        " ('P3','완제품','P3-01','차종없음','10x1','EA','XX');\n"
        "INSERT INTO B_EQUIPMENT_TIME VALUES ('002','E01','P1'),('002','E01','P2'),('002','E01','P3'),\n"
        " ('IN3','E01','P1'),('in3','E01','P1'),('003','E02','P2');\n"
        "INSERT INTO B_JAKUPJISI_MASTER (seq, prod_no, jisi_date, process_code, equipment_code, product_code, color,"
        " order_qty, employee_Su, employee_No, end_yn, end_date, Last_No) VALUES\n"
        " ('20260308001001','20260308001','2026-03-08','002','E01','P1','흑색',500,2,'0101','1',NULL,'L9'),\n"
        " ('20260308002001','20260308002','2026-03-08','002','E01','P2','',300,1,'0102','1',NULL,''),\n"
        " ('20260309001001','20260309001','2026-03-09','003','E02','P2','',100,1,'0102','3','2026-03-10','');\n");
}

// One step of an order; `status` and `endDate` may be "NULL".
inline QString stepSql(const QString &seqSub, const QString &seq, const QString &number, const QString &status,
                       const QString &endDate = QStringLiteral("NULL"), const QString &product = QStringLiteral("P1"),
                       const QString &process = QStringLiteral("002"), const QString &date = kOrderDate)
{
    // "NULL" goes in bare as an SQL null. Every other value is wrapped in quotes without escaping,
    // so values must not contain a single quote.
    auto lit = [](const QString &v) {
        return v == QLatin1String("NULL") ? v : QStringLiteral("'") + v + QStringLiteral("'");
    };
    // `number` fills Jakup_Sun unquoted and No as "N"+number. For example, seq '20260308001001'
    // with number '2' gives PROD_NO '20260308001' and No 'N2'. The second `arg` fills the
    // remaining %9 and %10.
    return QStringLiteral(
               "INSERT INTO B_JAKUPJISI_MASTER_SUB (Seq_Sub, Seq, PROD_NO, Jakup_Sun, JISI_DATE, process_code,"
               " PRODUCT_CODE, ORDER_QTY, QTY, EMPLOYEE_Su, EMPLOYEE_No, Order_No, No, Wan_Yn, END_YN, end_date)"
               " VALUES (%1, %2, %3, %4, %5, %6, %7, 500, 120, 2, '0101', 'SO-1', %8, NULL, %9, %10);\n")
        .arg(lit(seqSub), lit(seq), lit(seq.left(11)), number, lit(date), lit(process), lit(product),
             lit(QStringLiteral("N") + number))
        .arg(lit(status), lit(endDate));
}

// A production record with only its key columns.
inline QString recordSql(const QString &key, const QString &seq = QStringLiteral("X"))
{
    // An empty Edate matches the picker fixture's lookup of running records, which selects on
    // Edate = ''.
    return QStringLiteral("INSERT INTO P_SANGSAN_MASTER (op_seq_sub, Seq, Edate) VALUES ('%1', '%2', '');\n")
        .arg(key, seq);
}

inline bool open(const QTemporaryDir &dir, const QString &sql)
{
    // The master SQL runs first, so the caller's rows can refer to its orders, products and
    // processes.
    return Plant::open(dir, masterSql() + sql, fixedNow(), false);
}

inline QVariant value(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(gAdoCn->db());
    q.prepare(sql);
    for (const QVariant &v : values) q.addBindValue(v);
    // Gives an invalid QVariant when the query fails or returns no row, so `count` then reads 0.
    if (!q.exec() || !q.next()) return QVariant();
    return q.value(0);
}

inline bool exec(const QString &sql)
{
    QSqlQuery q(gAdoCn->db());
    // A failing statement only returns false; the error text is discarded.
    return q.exec(sql);
}

inline int count(const QString &table) { return value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

// Everything the saves may touch, as one text, to compare before and after.
inline QString snapshot()
{
    QString out;
    for (const char *t : {"B_JAKUPJISI_MASTER", "B_JAKUPJISI_MASTER_SUB", "P_SANGSAN_MASTER"}) {
        QSqlQuery q(gAdoCn->db());
        // ORDER BY 1 keeps the row order fixed from one snapshot to the next. A null and an empty
        // text both become empty here, so they compare equal.
        q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QString::fromLatin1(t)));
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i) out += q.value(i).toString() + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
    }
    return out;
}

// Makes every read of `table`'s key column fail while writes still reach the table: the table
// moves behind a view whose key column raises an error when read.
inline bool breakKeyReads(const QString &table, const QString &column)
{
    QSqlQuery q(gAdoCn->db());
    QStringList cols;
    // Field 1 of each table_info row is the column name.
    q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (q.next()) cols << q.value(1).toString();
    QStringList viewCols;
    for (const QString &c : cols)
        viewCols << (c.compare(column, Qt::CaseInsensitive) == 0
                         ? QStringLiteral("CASE WHEN %1 IS NULL THEN NULL ELSE abs(-9223372036854775807 - 1) END AS %1")
                               .arg(c)
                         : c);
    const QString real = table + QStringLiteral("_REAL");
    // The steps are chained with &&, so the first failure stops the rest. The insert trigger
    // forwards every column to the renamed table, while the update trigger's body only selects 1,
    // so an update through the view changes no row.
    return q.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(table, real))
           && q.exec(QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM %3")
                         .arg(table, viewCols.join(QStringLiteral(", ")), real))
           && q.exec(QStringLiteral(
                         "CREATE TRIGGER %1_ins INSTEAD OF INSERT ON %1 BEGIN INSERT INTO %2 (%3) VALUES (NEW.%4); END")
                         .arg(table, real, cols.join(QStringLiteral(", ")), cols.join(QStringLiteral(", NEW."))))
           && q.exec(QStringLiteral("CREATE TRIGGER %1_upd INSTEAD OF UPDATE ON %1 BEGIN SELECT 1; END").arg(table));
}

// The last statement of a save fails: any update of `table` aborts.
inline bool failUpdates(const QString &table)
{
    // The trigger is named fail_<table>, so a second call on the same table fails with a duplicate
    // name.
    return exec(QStringLiteral("CREATE TRIGGER fail_%1 BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'injected'); END")
                    .arg(table));
}
inline bool failInserts(const QString &table)
{
    return exec(
        QStringLiteral("CREATE TRIGGER failins_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'injected'); END")
            .arg(table));
}

inline QStringList notices()
{
    QStringList out;
    for (const QString &h : Modal::history())
        if (h.startsWith(QStringLiteral("frm_MSG_001: "))) out << h.mid(13);
    return out;
}

} // namespace OlderFx
