/*
 * setUp must run first: rows and dump read the opened plant through the shared record set gAdoRs,
 * which rows closes after a successful read, while values only builds a SaveValues in memory and
 * touches no table.
 */
#pragma once
// The demo plant for the self-inspection tests: connected, every box and modal answered, a
// fixed clock, and reads of the result tables.
#include "tests/support/gui/Plant.h"

#include "foundation/Clock.h"
#include "foundation/ModBas.h"
#include "foundation/ModDB.h"
#include "foundation/MsgBox.h"
#include "inspection/JajuData.h"
#include "ui/Modal.h"

#include <QTemporaryDir>

namespace JajuFx {

// Passed to Plant::open as the plant's clock; its day matches the default test date in values.
inline QDateTime fixedNow() { return QDateTime(QDate(2024, 5, 12), QTime(10, 30, 45)); }

inline bool setUp(const QTemporaryDir &dir, const QString &extraSql = QString())
{
    // A failed open returns false before gsMemberCode is cleared.
    if (!Plant::open(dir, extraSql, fixedNow())) return false;
    gsMemberCode.clear();
    return true;
}

using Plant::exec;
using Plant::value;

inline QVector<QVariantList> rows(const QString &sql, const QVariantList &values = {})
{
    QVector<QVariantList> out;
    // A query that fails to open yields an empty result, the same as one with no rows.
    if (!gfOPEN_RS(SqlStatement(sql, values), false)) return out;
    for (; !gAdoRs.eof(); gAdoRs.moveNext()) {
        QVariantList r;
        for (int i = 0; i < gAdoRs.fieldCount(); ++i) r << gAdoRs.field(i);
        out << r;
    }
    gAdoRs.close();
    return out;
}

// Both result tables in full, as text, for "nothing changed" checks.
inline QStringList dump()
{
    QStringList out;
    for (const QString &t :
         {QStringLiteral("Q_CHOJUNGJONGTEST_RESULT"), QStringLiteral("Q_CHOJUNGJONGTEST_RESULT_SUB")})
        for (const QVariantList &r :
             rows(QStringLiteral("SELECT * FROM ") + t + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6, 7"))) {
            QStringList cells;
            // Nulls print as <null> so they differ from empty strings: a row A, null, 3 becomes
            // A|<null>|3 after the table name and colon.
            for (const QVariant &v : r) cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            out << t + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
    return out;
}

// The values of one inspection of `product` with the given items.
inline JajuData::SaveValues values(const QString &product, const QString &seq, const QString &testNum,
                                   const QStringList &items, const QString &date = QStringLiteral("2024-05-12"))
{
    JajuData::SaveValues v;
    v.productCode = product;
    v.seq = seq;
    v.testNum = testNum;
    v.juya = QStringLiteral("주간");
    v.pass = true;
    v.complete = true;
    v.quantity = QStringLiteral("120");
    v.inspector = QStringLiteral("0103");
    v.testDate = date;
    // Each item gets one passing row with readings 1, 2 and OK; no items gives no rows.
    for (const QString &item : items) {
        JajuData::Row r;
        r.itemNo = item;
        r.x[0] = QStringLiteral("1");
        r.x[1] = QStringLiteral("2");
        r.x[2] = QStringLiteral("OK");
        r.check = QStringLiteral("확인");
        r.verdict = QStringLiteral("합격");
        v.rows << r;
    }
    return v;
}

} // namespace JajuFx
