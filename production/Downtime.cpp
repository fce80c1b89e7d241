/*
 * Builds the SQL for downtime entry on one production record. listStatement pairs every reason
 * with its stored minutes, and decide picks insert, update, delete or nothing for each reason from
 * its loaded and current minutes. build turns the grid's entries into one batch, with a dialect
 * lock on the first entry's key in front when the dialect gives one. wholeNumber turns a minutes
 * cell or a head count label into a 32-bit value, using LabelNumber's column check as a yes-or-no
 * test.
 */
#include "production/Downtime.h"

#include "foundation/Dialect.h"
#include "production/LabelNumber.h"

namespace Downtime {

namespace {

const QString kMinutes = QStringLiteral("비가동 시간(분)");
const QString kHeadCount = QStringLiteral("작업인원");

// Plain digits the 32-bit column holds, judged on the text: no sign, no point, no separator.
bool wholeNumber(const QString &text, bool emptyIsZero, qint32 *out)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        if (!emptyIsZero) return false;
        *out = 0;
        return true;
    }
    // An empty field name is enough here: only whether a notice comes back matters, not its
    // wording.
    if (!LabelNumber::columnNotice(QString(), t, LabelNumber::int32Column()).isEmpty()) return false;
    bool ok = false;
    const qint32 v = t.toInt(&ok);
    // On any failure `out` is left unchanged.
    if (!ok) return false;
    *out = v;
    return true;
}

// The minutes column shares its name with the aggregate MIN, so it is bracketed.
SqlStatement updateStatement(const Entry &e, qint32 headCount, const Stamp &stamp, const QString &member)
{
    SqlStatement st;
    st.line(QStringLiteral("UPDATE P_BIGADONG SET [Min] = ?, Bigo = ?, employee_su = ?, Biga_date = ?,"),
            {e.newMinutes, QStringLiteral(""), headCount, stamp.date});
    st.line(QStringLiteral("       User_Id = ?, Last_Date = ?, Last_Time = ?"), {member, stamp.date, stamp.time});
    st.line(QStringLiteral(" WHERE Op_seq_sub = ? AND bigadong_code = ?"), {Db::bindText(e.key), Db::bindText(e.code)});
    return st;
}

SqlStatement insertStatement(const Entry &e, const QString &equipment, qint32 headCount, const Stamp &stamp,
                             const QString &member)
{
    const QString key = Db::bindText(e.key);
    SqlStatement st;
    st.line(
        QStringLiteral("INSERT INTO P_BIGADONG (Prod_No, Seq, Op_seq, Op_seq_sub, bigadong_code, employee_su, [Min],"));
    st.line(QStringLiteral("       EquipMent_Code, Bigo, Biga_date, Last_Date, Last_Time, User_Id)"));
    // Prod_No and Seq are stored as empty texts, and Op_seq is the first 11 characters of the key.
    st.line(QStringLiteral("SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
            {QStringLiteral(""), QStringLiteral(""), key.left(11), key, Db::bindText(e.code), headCount, e.newMinutes,
             Db::bindText(equipment), QStringLiteral(""), stamp.date, stamp.date, stamp.time, member});
    // The insert adds a row only when no row exists for this key and reason code, so it adds
    // nothing after the update has already matched a row.
    st.line(
        QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM P_BIGADONG X WHERE X.Op_seq_sub = ? AND X.bigadong_code = ?)"),
        {key, Db::bindText(e.code)});
    return st;
}

SqlStatement deleteStatement(const Entry &e)
{
    SqlStatement st;
    st.line(QStringLiteral("DELETE FROM P_BIGADONG"));
    st.line(QStringLiteral(" WHERE Op_seq_sub = ? AND bigadong_code = ?"), {Db::bindText(e.key), Db::bindText(e.code)});
    return st;
}

} // namespace

SqlStatement listStatement(const QString &opSeqSub, const QString &productCode)
{
    SqlStatement st;
    // P.idx is null for a reason with no stored row, and COALESCE turns its minutes into 0.
    st.line(QStringLiteral("SELECT P.idx, ?, ?, B.bigadong_code, B.bigadong_name, COALESCE(P.[Min], 0)"),
            {Db::bindText(opSeqSub), Db::bindText(productCode)});
    st.line(QStringLiteral("  FROM B_BIGADONG B"));
    // The record key sits in the ON clause rather than a WHERE clause, so reasons with no stored
    // row still appear as rows.
    st.line(QStringLiteral("  LEFT JOIN P_BIGADONG P ON P.bigadong_code = B.bigadong_code AND P.Op_seq_sub = ?"),
            {Db::bindText(opSeqSub)});
    st.line(QStringLiteral(" ORDER BY B.bigadong_code"));
    return st;
}

Action decide(bool stored, qint64 oldMinutes, qint64 newMinutes, bool shownEmpty)
{
    // For stored 30, new 0 and an emptied cell the result is Update, which writes 0 minutes; the
    // same numbers with "0" shown give Delete; stored 0 with an emptied cell gives Nothing.
    if (newMinutes == 0 && shownEmpty) return stored && oldMinutes != 0 ? Action::Update : Action::Nothing;
    if (newMinutes == 0) return stored ? Action::Delete : Action::Nothing;
    if (!stored) return Action::Insert;
    return newMinutes == oldMinutes ? Action::Nothing : Action::Update;
}

bool minutesValue(const QVariant &cell, qint32 *out)
{
    // A null cell counts as empty, and therefore as 0 minutes.
    return wholeNumber(cell.isNull() ? QString() : cell.toString(), true, out);
}

QString minutesField() { return kMinutes; }

QString minutesEntryNotice(const QString &typed)
{
    return LabelNumber::columnNotice(kMinutes, typed, LabelNumber::int32Column());
}

// An empty label is refused here, not read as 0.
bool headCountValue(const QString &label, qint32 *out) { return wholeNumber(label, false, out); }

Stamp Stamp::from(const QDateTime &now)
{
    // 14:05:09 gives the time "140509", with no separators.
    return {now.toString(QStringLiteral("yyyy-MM-dd")), now.toString(QStringLiteral("HHmmss"))};
}

bool anyChange(const QVector<Entry> &entries)
{
    for (const Entry &e : entries)
        if (decide(e.stored, e.oldMinutes, e.newMinutes, e.shownEmpty) != Action::Nothing) return true;
    return false;
}

SqlStatementArray build(const QVector<Entry> &entries, const QString &equipmentCode, qint32 headCount,
                        const Stamp &stamp, const QString &memberCode)
{
    const QString member = Db::bindText(memberCode);
    SqlStatementArray arr;
    for (const Entry &e : entries) {
        switch (decide(e.stored, e.oldMinutes, e.newMinutes, e.shownEmpty)) {
        case Action::Nothing: break;
        case Action::Insert:
        case Action::Update:
            // A row loaded here may have been removed by another terminal since, and a row not
            // loaded may have been stored meanwhile: either way the reason ends with one row.
            arr << updateStatement(e, headCount, stamp, member);
            // The update runs first: if it matched a row, the insert's existence check finds that
            // row and adds none; if it matched none, the insert adds the row.
            arr << insertStatement(e, equipmentCode, headCount, stamp, member);
            break;
        case Action::Delete: arr << deleteStatement(e); break;
        }
    }
    if (arr.isEmpty()) return arr;
    // Saves of one record queue behind each other, so the insert's existence check holds.
    const SqlStatement lock = Dialect::lockStatement(QStringLiteral("bigadong:") + entries.first().key);
    // A dialect that gives an empty lock statement leaves the batch without a lock.
    if (!lock.isEmpty()) arr.prepend(lock);
    return arr;
}

QString noRecordNotice() { return QStringLiteral("작업중인 생산실적이 없습니다."); }
QString headCountNotice() { return QStringLiteral("작업 인원이 올바르지 않습니다.\r\n저장하지 않았습니다."); }
QString headCountNotice(const QString &label)
{
    return LabelNumber::columnNotice(kHeadCount, label, LabelNumber::int32Column());
}

} // namespace Downtime
