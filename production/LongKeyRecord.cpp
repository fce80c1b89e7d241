/*
 * Builds the 14-character-key production record. prefixOf turns the order date into the key
 * prefix. next() and draw() hand that prefix to KeyAllocator, next() purely from given keys and
 * draw() inside a transaction, and derive Op_Seq and Op_Seq_sub from the result. insertStatement
 * writes the record with these keys, and adds the equipment column only when the record has one.
 */
#include "production/LongKeyRecord.h"

#include "foundation/ModDB.h"

#include <QDate>

namespace LongKeyRecord {

namespace {

// Only a Drawn outcome fills the keys. Exhausted or ReadFailed pass through with both keys empty.
Key fromAllocated(const KeyAllocator::Result &r)
{
    Key k;
    k.outcome = r.outcome;
    if (r.outcome == KeyAllocator::Outcome::Drawn) {
        k.opSeq = r.key;
        k.opSeqSub = r.key + QStringLiteral("001");
    }
    return k;
}

} // namespace

QString prefixOf(const QString &jisiDate)
{
    const QDate d = QDate::fromString(jisiDate.trimmed(), QStringLiteral("yyyy-MM-dd"));
    // An unparsable date gives an empty prefix. next() and draw() then return a default Key
    // (ReadFailed) without calling the allocator, so draw() takes no lock.
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

Key next(const QString &jisiDate, const QStringList &stored)
{
    const QString prefix = prefixOf(jisiDate);
    if (prefix.isEmpty()) return Key{};
    return fromAllocated(KeyAllocator::next(kKey, prefix, stored));
}

Key draw(DbTxn &txn, const QString &jisiDate)
{
    const QString prefix = prefixOf(jisiDate);
    if (prefix.isEmpty()) return Key{};
    return fromAllocated(KeyAllocator::draw(txn, kKey, prefix));
}

SqlStatement insertStatement(const Record &r, const Key &key, const QDateTime &now, const QString &memberCode)
{
    auto nn = [](const QString &s) { return Db::bindText(s); };
    // The equipment column and its value are added together, which keeps the column list and the
    // value list aligned.
    const bool withEquipment = r.equipmentCode.has_value();
    SqlStatement st;
    st.line(QStringLiteral("INSERT INTO P_SANGSAN_MASTER (Prod_no, Seq, Op_Seq, op_seq_sub, Process_Code,")
            + (withEquipment ? QStringLiteral(" Equipment_Code,") : QString()));
    st.line(QStringLiteral("       Product_Code, JisiQty, Qty, Bad_Qty, Sdate, Edate, Stime, Etime, Min, JISI_DATE,"));
    st.line(QStringLiteral("       Jakup_Date, employee_Su, employee_no, Last_date, Last_time, User_id)"));
    QVariantList v{nn(r.prodNo), nn(r.seq), key.opSeq, key.opSeqSub, nn(r.processCode)};
    if (withEquipment) v << nn(*r.equipmentCode);
    // Sdate here is today's date from now, not the order date. Edate and Etime are bound as
    // literal empty strings, and the key parts are bound without bindText.
    v << nn(r.productCode) << r.jisiQty << 0.0 << 0.0 << now.toString(QStringLiteral("yyyy-MM-dd"))
      << QStringLiteral("") << now.toString(QStringLiteral("HH:mm")) << QStringLiteral("") << QStringLiteral("0")
      << nn(r.jisiDate) << nn(r.jisiDate) << r.employeeSu << nn(r.employeeNo)
      << now.toString(QStringLiteral("yyyy-MM-dd")) << now.toString(QStringLiteral("HHmmss")) << nn(memberCode);
    QString marks;
    // The marks are counted from the values, giving 21 without equipment and 22 with it, so the
    // VALUES list always matches the columns.
    for (int i = 0; i < v.size(); ++i) marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
    st.line(QStringLiteral("VALUES (") + marks + QLatin1Char(')'), v);
    return st;
}

} // namespace LongKeyRecord
