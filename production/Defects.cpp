#include "production/Defects.h"

#include "foundation/ModDB.h"
#include "production/LabelNumber.h"

#include <limits>

namespace Defects {

namespace {

const QString kLocation = QStringLiteral("frm_S_badqty");

QString nn(const QString &s) { return Db::bindText(s); }

SqlStatement updateStatement(const Row &r, qint64 qty, const QString &date, const QString &time, const QString &member)
{
    SqlStatement st;
    st.line(QStringLiteral("UPDATE P_BADQTY SET Bad_Qty = ?, Bigo = ?, Employee_no = ?, User_Id = ?,"),
            {qty, nn(r.bigo), member, member});
    st.line(QStringLiteral("       Last_Date = ?, Last_Time = ?"), {date, time});
    st.line(QStringLiteral(" WHERE Op_seq_sub = ? AND ProcessBad_code = ?"), {nn(r.opSeqSub), nn(r.badCode)});
    return st;
}

SqlStatement insertStatement(const Row &r, qint64 qty, const QString &date, const QString &time, const QString &member)
{
    SqlStatement st;
    st.line(QStringLiteral("INSERT INTO P_BADQTY (Op_seq_sub, ProcessBad_code, Bad_Qty, Bigo, Product_code,"));
    st.line(QStringLiteral("       Employee_no, process_code, Last_Date, Last_Time, User_Id)"));
    st.line(QStringLiteral("SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
            {nn(r.opSeqSub), nn(r.badCode), qty, nn(r.bigo), nn(r.productCode), member, nn(r.processCode), date, time,
             member});
    st.line(
        QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM P_BADQTY X WHERE X.Op_seq_sub = ? AND X.ProcessBad_code = ?)"),
        {nn(r.opSeqSub), nn(r.badCode)});
    return st;
}

SqlStatement deleteStatement(const Row &r)
{
    SqlStatement st;
    st.line(QStringLiteral("DELETE FROM P_BADQTY"));
    st.line(QStringLiteral(" WHERE Op_seq_sub = ? AND ProcessBad_code = ?"), {nn(r.opSeqSub), nn(r.badCode)});
    return st;
}

QString totalNotice(const QString &total)
{
    return LabelNumber::rangeNotice(QStringLiteral("불량수량 합계"), total, 0, std::numeric_limits<qint32>::max());
}

} // namespace

SqlStatement listStatement(const QString &opSeqSub, const QString &processCode, const QString &productCode)
{
    // One row per defect type: the per-process table only repeated the types, and a repeated type
    // would be saved (and counted) twice.
    SqlStatement st;
    st.line(QStringLiteral("SELECT P.idx, ?, ?, ?, B.ProcessBad_code, B.PROCESSBAD_NAME,"),
            {opSeqSub, processCode, productCode});
    st.line(QStringLiteral("       COALESCE(P.Bad_Qty, 0), COALESCE(P.Bigo, '')"));
    st.line(QStringLiteral("  FROM B_PROCESSBAD B"));
    st.line(QStringLiteral("  LEFT JOIN P_BADQTY P ON P.ProcessBad_code = B.ProcessBad_code AND P.Op_seq_sub = ?"),
            {opSeqSub});
    st.line(QStringLiteral(" ORDER BY B.PROCESSBAD_NAME"));
    return st;
}

qint64 quantity(const QVariant &v)
{
    double d = 0;
    if (!LabelNumber::number(v.toString(), &d)) return 0;
    // A run of keypad digits must not overflow.
    return qint64(LabelNumber::roundWhole(qBound(-9.0e18, d, 9.0e18)));
}

QString refusal(const QVector<Row> &rows)
{
    qint64 total = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString text = rows.at(i).qtyValue.toString();
        // A cell showing an error mark is no quantity: the save stops, it never counts as 0.
        double figure = 0;
        if (!LabelNumber::cellFigure(text, &figure))
            return LabelNumber::cellNotice(QStringLiteral("불량수량"), int(i + 1), text);
        qint32 qty = 0;
        if (LabelNumber::whole32(text, &qty))
            total += qty;
        else if (LabelNumber::numeral(text))
            return LabelNumber::rangeNotice(QStringLiteral("불량수량"), text, 0, std::numeric_limits<qint32>::max());
    }
    if (total < 0 || total > std::numeric_limits<qint32>::max()) return totalNotice(QString::number(total));
    return QString();
}

QString entryRefusal(const QVector<Row> &rows, int index, const QString &typed)
{
    // The row's own column first: a whole number within 32 bits, as the keypad gives it.
    const QString refused = LabelNumber::columnNotice(QStringLiteral("불량수량"), typed, LabelNumber::int32Column());
    if (!refused.isEmpty()) return refused;
    // Summed as doubles: stored rows may each be near the 64-bit bound.
    double before = 0;
    for (const Row &r : rows) before += double(quantity(r.qtyValue));
    const double after = before - double(quantity(rows.value(index).qtyValue)) + double(quantity(typed));
    if (after <= before) return QString();
    if (after > double(std::numeric_limits<qint32>::max())) return totalNotice(QString::number(after, 'f', 0));
    return QString();
}

Batch saveStatements(const QVector<Row> &rows, const QDateTime &now, const QString &memberCode)
{
    Batch b;
    const QString date = now.toString(QStringLiteral("yyyy-MM-dd"));
    const QString time = now.toString(QStringLiteral("HHmmss"));
    const QString member = nn(memberCode);
    for (const Row &r : rows) {
        b.key = r.opSeqSub;
        const qint64 qty = quantity(r.qtyValue);
        // A type left as loaded is not this screen's to write: another terminal may have stored,
        // changed or removed it since.
        if (qty == quantity(r.loadedQty) && r.bigo == r.loadedBigo) continue;
        // Another terminal may have stored this type since the screen was loaded, or removed the
        // row it loaded: behind the record's lock the type's row is updated and inserted only
        // where none exists, so a type keeps one row.
        if (qty != 0) {
            b.statements << updateStatement(r, qty, date, time, member);
            b.statements << insertStatement(r, qty, date, time, member);
        } else if (r.qtyText == QLatin1String("0")) {
            // A type this screen had not stored has nothing of its own to delete; another
            // terminal's row of it stays.
            if (!r.idx.isEmpty()) b.statements << deleteStatement(r);
        } else if (!r.idx.isEmpty()) {
            b.statements << updateStatement(r, qty, date, time, member);
        }
    }
    return b;
}

Outcome save(const Batch &batch, QString *notice, qint64 *total)
{
    // The record's total is the sum of its stored rows, every terminal's, read after this save's
    // writes and inside the record's lock; it must still be a figure the record holds.
    QString refused;
    qint64 sum = 0;
    const auto writeTotal = [&](DbTxn &txn) {
        SqlStatement read(QStringLiteral("SELECT COALESCE(SUM(Bad_Qty), 0) FROM P_BADQTY WHERE Op_seq_sub = ?"),
                          {nn(batch.key)});
        QVariant stored;
        if (!txn.value(read, stored)) return false;
        const double t = stored.toDouble();
        if (!(t >= 0 && t <= double(std::numeric_limits<qint32>::max()))) {
            refused = totalNotice(QString::number(t, 'f', 0));
            return false;
        }
        sum = qint64(LabelNumber::roundWhole(t));
        SqlStatement write;
        write.line(QStringLiteral("UPDATE P_SANGSAN_MASTER SET Bad_Qty = ?"), {sum});
        write.line(QStringLiteral(" WHERE op_seq_sub = ? AND COALESCE(Edate, '') = ''"), {nn(batch.key)});
        return txn.exec(write);
    };
    switch (RunningJob::saveWhileRunning(batch.key, batch.statements, kLocation, writeTotal)) {
    case RunningJob::Save::Saved:
        if (total) *total = sum;
        return Outcome::Saved;
    case RunningJob::Save::Ended: return Outcome::Ended;
    case RunningJob::Save::Failed: break;
    }
    if (refused.isEmpty()) return Outcome::Failed;
    if (notice) *notice = refused;
    return Outcome::Refused;
}

} // namespace Defects
