/*
 * Sets up a job-end test plant and reads back what an end wrote. `open` creates a named plant
 * database and connects the program to it, and every helper after that works through `db()`, the
 * program's shared connection. `product`, `job` and `ledger` insert rows directly. `ledger` turns
 * compact pipe-separated specs into stock rows. `screen` fills a `JobEnd::ScreenValues` with fixed
 * defaults, and `batch` passes it through `JobEnd::check` and then `JobEnd::build`, as the screen
 * does. `rows`, `value`, `num` and `dumpAll` read the tables back in text forms that are easy to
 * compare.
 */
#pragma once
// A small plant for the job-end tests: an empty schema file, products, running jobs and ledger rows
// written straight into it, and readers that show what an end stored.
#include "tests/support/TestDb.h"

#include "foundation/ModBas.h"
#include "foundation/ModDB.h"
#include "production/JobEnd.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace Fx {

inline QSqlDatabase db() { return gAdoCn->db(); }

inline bool exec(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db());
    // Prepare failures and exec failures are both logged together with the SQL, then reported as
    // false.
    if (!q.prepare(sql)) {
        qWarning() << q.lastError().text() << sql;
        return false;
    }
    for (const QVariant &v : values) q.addBindValue(v);
    if (!q.exec()) {
        qWarning() << q.lastError().text() << sql;
        return false;
    }
    return true;
}

inline QVector<QVariantList> rows(const QString &sql, const QVariantList &values = {})
{
    QVector<QVariantList> out;
    QSqlQuery q(db());
    q.prepare(sql);
    for (const QVariant &v : values) q.addBindValue(v);
    // When a query fails, the result is an empty vector, which looks the same as a query with no
    // rows apart from the warning. Each row holds every column of the record.
    if (!q.exec()) {
        qWarning() << q.lastError().text() << sql;
        return out;
    }
    while (q.next()) {
        QVariantList r;
        for (int i = 0; i < q.record().count(); ++i) r << q.value(i);
        out << r;
    }
    return out;
}

inline QVariant value(const QString &sql, const QVariantList &values = {})
{
    const auto r = rows(sql, values);
    // The result is the first column of the first row, or an invalid QVariant when there are no
    // rows.
    return r.isEmpty() ? QVariant() : r.first().value(0);
}

// A number as the ledger shows it: 17 and 17.0 read alike, 4.5 stays 4.5.
inline QString num(const QVariant &v)
{
    if (v.isNull()) return QStringLiteral("null");
    return QString::number(v.toDouble(), 'g', 12);
}

// Creates the database file in `dir` and connects the program to it.
inline bool open(const QTemporaryDir &dir, const QString &name = QStringLiteral("MES_Korvan"))
{
    // No seed SQL and no demo data are loaded. `name` picks the database file's name.
    return !TestDb::openPlant(dir.path(), QString(), false, name).isEmpty();
}

inline bool product(const QString &code, const QString &type, const QVariant &process = QVariant())
{
    // pumbun is the code followed by "-PN". A missing process is bound as a typed null string, so
    // the column gets NULL rather than an untyped invalid variant.
    return exec(QStringLiteral("INSERT INTO B_PRODUCT_MASTER (product_code, type, pumbun, process_code)"
                               " VALUES (?, ?, ?, ?)"),
                {code, type, code + QStringLiteral("-PN"),
                 process.isNull() ? QVariant(QMetaType(QMetaType::QString)) : process});
}

// A work order in progress with its running production record.
inline bool job(const QString &seq, const QString &opSeqSub, const QString &date, const QString &process,
                const QString &productCode)
{
    // The two inserts are joined with &&, so when the order insert fails, the production record is
    // never written. The order gets end_yn '2', an empty end_date, qty 100 and equipment EQ1. Its
    // record starts with Qty 0 and an empty Edate and Etime.
    return exec(QStringLiteral("INSERT INTO B_JAKUPJISI_MASTER (seq, prod_no, jisi_date, process_code,"
                               " equipment_code, product_code, order_qty, end_yn, end_date)"
                               " VALUES (?, ?, ?, ?, 'EQ1', ?, 100, '2', '')"),
                {seq, seq.left(11), date, process, productCode})
           && exec(QStringLiteral("INSERT INTO P_SANGSAN_MASTER (op_seq_sub, Seq, Process_Code, Equipment_Code,"
                                  " Product_Code, JisiQty, Qty, Bad_Qty, Sdate, Stime, Edate, Etime, [Min],"
                                  " employee_Su, employee_no, lot_no)"
                                  " VALUES (?, ?, ?, 'EQ1', ?, 100, 0, 0, ?, '08:00', '', '', '0', 1, 'E01', 'L-7')"),
                   {opSeqSub, seq, process, productCode, date});
}

// Ledger rows of the fixture: "S|product|in|out|stage|jego|date" and "P|product|in|jego|date";
// an empty field is null, the stage "''" is the empty text.
inline QVariant field(const QString &f)
{
    // For example, "" gives a typed NULL, "''" gives the empty text, and "5" stays the text "5".
    if (f.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    if (f == QLatin1String("''")) return QStringLiteral("");
    return f;
}

inline bool ledger(const QStringList &specs)
{
    for (const QString &spec : specs) {
        // For example, "S|P4|10||002|10|d" splits into 7 fields, with culgo_su NULL. The date
        // field is bound raw, without going through field. An unknown tag or a wrong field count
        // leaves ok false.
        const QStringList f = spec.split(QLatin1Char('|'));
        bool ok = false;
        if (f.value(0) == QLatin1String("S") && f.size() == 7)
            ok = exec(QStringLiteral("INSERT INTO S_PRODUCT_STORE (PRODUCT_CODE, ipgo_su, culgo_su, process_code,"
                                     " JEGO_SU, REG_DATE, lot_no, CULGO_TYPE) VALUES (?, ?, ?, ?, ?, ?, '0', 'old')"),
                      {f[1], field(f[2]), field(f[3]), field(f[4]), field(f[5]), f[6]});
        else if (f.value(0) == QLatin1String("P") && f.size() == 5)
            ok = exec(QStringLiteral("INSERT INTO P_PRODUCT_STORE (PRODUCT_CODE, IPGO_SU, JEGO_SU, REG_DATE,"
                                     " lot_no, CULGO_TYPE) VALUES (?, ?, ?, ?, '0', 'old')"),
                      {f[1], field(f[2]), field(f[3]), f[4]});
        // The function stops at the first bad spec, and rows from earlier specs stay inserted.
        if (!ok) {
            qWarning() << "bad ledger spec" << spec;
            return false;
        }
    }
    return true;
}

// Every row of the tables an end writes, for before/after comparisons.
inline QStringList dumpAll()
{
    QStringList out;
    // Tables are read in a fixed order with no ORDER BY, so the order of rows within a table is
    // whatever the database returns. NULL is written as <null>, so it differs from the empty text.
    // Each line reads "TABLE:c1|c2|...".
    for (const char *t :
         {"B_JAKUPJISI_MASTER", "P_SANGSAN_MASTER", "S_PRODUCT_STORE", "P_PRODUCT_STORE", "P_PRODUCT_IPGO"}) {
        for (const QVariantList &r : rows(QStringLiteral("SELECT * FROM ") + QLatin1String(t))) {
            QStringList cells;
            for (const QVariant &v : r) cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            out << QLatin1String(t) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

inline JobEnd::ScreenValues screen(const QString &seq, const QString &opSeqSub, const QString &date,
                                   const QString &process, const QString &productCode, const QString &gubun,
                                   const QString &wcCode, int ok, const QVector<JobEnd::GridRow> &grid = {})
{
    JobEnd::ScreenValues v;
    v.seq = seq;
    v.opSeqSub = opSeqSub;
    v.jakupDate = date;
    v.processCode = process;
    v.okCnt = QString::number(ok);
    // The bad count, job count, employee, start time and minutes text are fixed. Only ok varies,
    // and it is converted to text.
    v.badCnt = QStringLiteral("2");
    v.jakupsu = QStringLiteral("3");
    v.employeeNo = QStringLiteral("E01");
    v.stTime = QStringLiteral("08:00");
    v.minText = QStringLiteral("125분");
    v.productCode = productCode;
    v.productGubun = gubun;
    v.wcCode = wcCode;
    v.rows = grid;
    return v;
}

// Checks and builds the end of `v` as the screen does, at the terminal time `now`.
inline SqlStatementArray batch(const JobEnd::ScreenValues &v,
                               const QDateTime &now = QDateTime(QDate(2024, 3, 6), QTime(17, 5, 9)))
{
    JobEnd::Figures f;
    QString notice;
    // Any verdict other than Proceed gives an empty array, so tests cannot tell which refusal
    // happened, and the notice is dropped. The default `now` keeps stamps reproducible.
    if (JobEnd::check(v, &f, &notice) != JobEnd::Verdict::Proceed) return {};
    return JobEnd::build(v, f, JobEnd::Stamp::from(now), gsMemberCode);
}

} // namespace Fx
