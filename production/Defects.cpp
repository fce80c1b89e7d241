#include "production/Defects.h"

#include "production/LabelNumber.h"

#include <limits>

namespace Defects {

namespace {

const QString kLocation = QStringLiteral("frm_S_badqty");

QString nn(const QString &s) { return Db::bindText(s); }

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
    for (const Row &r : rows) {
        const QString text = r.qtyValue.toString();
        qint32 qty = 0;
        if (LabelNumber::whole32(text, &qty))
            total += qty;
        else if (LabelNumber::numeral(text))
            return LabelNumber::rangeNotice<qint32>(QStringLiteral("불량수량"), text);
    }
    if (total < std::numeric_limits<qint32>::min() || total > std::numeric_limits<qint32>::max())
        return LabelNumber::rangeNotice<qint32>(QStringLiteral("불량수량 합계"), QString::number(total));
    return QString();
}

QString entryRefusal(const QVector<Row> &rows, int index, const QString &typed)
{
    qint32 qty = 0;
    if (!LabelNumber::whole32(typed, &qty) && LabelNumber::numeral(typed))
        return LabelNumber::rangeNotice<qint32>(QStringLiteral("불량수량"), typed);
    // Summed as doubles: stored rows may each be near the 64-bit bound.
    double before = 0;
    for (const Row &r : rows) before += double(quantity(r.qtyValue));
    const double after = before - double(quantity(rows.value(index).qtyValue)) + double(quantity(typed));
    if (after <= before) return QString();
    if (after < double(std::numeric_limits<qint32>::min()) || after > double(std::numeric_limits<qint32>::max()))
        return LabelNumber::rangeNotice<qint32>(QStringLiteral("불량수량 합계"), QString::number(after, 'f', 0));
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
        SqlStatement st;
        if (qty != 0 && r.idx.isEmpty()) {
            st.line(QStringLiteral("INSERT INTO P_BADQTY (Op_seq_sub, ProcessBad_code, Bad_Qty, Bigo, Product_code,"));
            st.line(QStringLiteral("       Employee_no, process_code, Last_Date, Last_Time, User_Id)"));
            st.line(QStringLiteral("VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {nn(r.opSeqSub), nn(r.badCode), qty, nn(r.bigo), nn(r.productCode), member, nn(r.processCode), date,
                     time, member});
        } else if (r.qtyText == QLatin1String("0")) {
            st.line(QStringLiteral("DELETE FROM P_BADQTY"));
            st.line(QStringLiteral(" WHERE Op_seq_sub = ? AND ProcessBad_code = ?"), {r.opSeqSub, r.badCode});
        } else if (!r.idx.isEmpty()) {
            st.line(QStringLiteral("UPDATE P_BADQTY SET Bad_Qty = ?, Bigo = ?, Employee_no = ?, User_Id = ?,"),
                    {qty, nn(r.bigo), member, member});
            st.line(QStringLiteral("       Last_Date = ?, Last_Time = ?"), {date, time});
            st.line(QStringLiteral(" WHERE Op_seq_sub = ? AND ProcessBad_code = ?"), {r.opSeqSub, r.badCode});
        }
        if (!st.isEmpty()) b.statements << st;
        b.total += qty;
    }
    SqlStatement sum;
    sum.line(QStringLiteral("UPDATE P_SANGSAN_MASTER SET Bad_Qty = ?"), {b.total});
    sum.line(QStringLiteral(" WHERE op_seq_sub = ? AND COALESCE(Edate, '') = ''"), {nn(b.key)});
    b.statements << sum;
    return b;
}

RunningJob::Save save(const Batch &batch)
{
    return RunningJob::saveWhileRunning(batch.key, batch.statements, kLocation);
}

} // namespace Defects
