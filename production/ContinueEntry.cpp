/*
 * Opens a further production record for a work order inside one database transaction. It reads the
 * order by seq, checks its columns, draws a record key for the order date, then inserts the record
 * and sets the order back to running. The lambda keeps the reason it stopped in `stop`. It returns
 * false for read and write failures and true when it stops with nothing written. `location` is
 * switched between steps so a failure is reported under that step's name. notice turns each
 * outcome into the operator's text.
 */
#include "production/ContinueEntry.h"

#include "foundation/Clock.h"
#include "foundation/ModDB.h"
#include "foundation/WorkStatus.h"
#include "production/LabelNumber.h"
#include "production/LongKeyRecord.h"
#include "production/TxnSteps.h"

namespace ContinueEntry {

namespace {

const QString kLocation = QStringLiteral("frm_MSG_003");
const QString kCaption = QStringLiteral("Form1"); // the dialog's caption: the order read

} // namespace

Result open(const QString &seq)
{
    Result result;
    const QDateTime now = Clock::now();
    Outcome stop = Outcome::Opened;
    LongKeyRecord::Key key;
    // Each read fails under its own location: the order under the dialog's caption, the key
    // under none, the writes under the dialog's name (read when the transaction fails).
    QString location = kLocation;
    const bool ok = Db::runTransaction(gAdoCn, location, [&](DbTxn &txn) {
        location = kCaption;
        QVector<QVariantList> rows;
        if (!txn.rows(SqlStatement(QStringLiteral("SELECT prod_no, process_code, product_code, order_qty, jisi_date,"
                                                  " employee_No, employee_Su, equipment_code"
                                                  " FROM B_JAKUPJISI_MASTER WHERE seq = ?"),
                                   {seq}),
                      rows)) {
            stop = Outcome::OrderReadFailed;
            return false;
        }
        if (rows.isEmpty()) {
            stop = Outcome::OrderMissing;
            return true;
        }
        const QVariantList &o = rows.first();
        for (const QVariant &v : o)
            if (v.isNull()) stop = Outcome::OrderIncomplete;
        qint16 employeeSu = 0;
        // Column 6 (employee_Su) must be accepted by LabelNumber::whole16; text it refuses, such
        // as letters, makes the order incomplete.
        if (stop == Outcome::Opened && !LabelNumber::whole16(o.value(6).toString(), &employeeSu))
            stop = Outcome::OrderIncomplete;
        // The order date must yield a key prefix, because the record key is drawn from that date
        // below.
        if (stop == Outcome::Opened && LongKeyRecord::prefixOf(o.value(4).toString()).isEmpty())
            stop = Outcome::OrderIncomplete;
        // Nothing has been written yet, so stopping here needs no failure.
        if (stop != Outcome::Opened) return true;

        location.clear();
        key = LongKeyRecord::draw(txn, o.value(4).toString());
        if (key.outcome == KeyAllocator::Outcome::ReadFailed) {
            stop = Outcome::KeyReadFailed;
            return false;
        }
        // Running out of keys is a stop, not an error: the transaction ends with nothing written,
        // and notice names the 999-record limit.
        if (key.outcome == KeyAllocator::Outcome::Exhausted) {
            stop = Outcome::KeysExhausted;
            return true;
        }

        location = kLocation;
        LongKeyRecord::Record rec;
        rec.prodNo = o.value(0).toString();
        rec.seq = seq;
        rec.processCode = o.value(1).toString();
        rec.equipmentCode = o.value(7).toString();
        rec.productCode = o.value(2).toString();
        rec.jisiQty = o.value(3).toDouble();
        rec.jisiDate = o.value(4).toString().trimmed();
        rec.employeeSu = employeeSu;
        rec.employeeNo = o.value(5).toString();
        SqlStatement upd(QStringLiteral("UPDATE B_JAKUPJISI_MASTER SET end_yn = ? WHERE seq = ?"),
                         {WorkStatus::Running, seq});
        // The update is expected to touch exactly the one order read above.
        upd.expectRows = 1;
        // The record insert and the order update run together in this one transaction.
        const SqlStatementArray arr{LongKeyRecord::insertStatement(rec, key, now, gsMemberCode), upd};
        if (!execAll(txn, arr)) {
            stop = Outcome::SaveFailed;
            return false;
        }
        return true;
    });
    // Only a committed transaction that never left Opened counts as opened and hands back the new
    // keys.
    if (ok && stop == Outcome::Opened) {
        result.outcome = Outcome::Opened;
        result.opSeq = key.opSeq;
        result.opSeqSub = key.opSeqSub;
        return result;
    }
    // A failure that left `stop` at Opened, such as the transaction itself failing, is reported as
    // SaveFailed.
    result.outcome = stop == Outcome::Opened ? Outcome::SaveFailed : stop;
    return result;
}

// The final return after the switch covers an enum value outside the listed cases.
QString notice(Outcome outcome, const QString &seq)
{
    switch (outcome) {
    case Outcome::Opened: return QString();
    case Outcome::OrderMissing: return QStringLiteral("작업지시 %1을(를) 찾을 수 없습니다.").arg(seq);
    case Outcome::OrderIncomplete:
        return QStringLiteral("작업지시 %1의 정보가 비어 있어 계속 입력할 수 없습니다.").arg(seq);
    case Outcome::OrderReadFailed:
        return QStringLiteral("작업지시 %1을(를) 읽을 수 없어 계속 입력하지 못했습니다.").arg(seq);
    case Outcome::KeyReadFailed: return QStringLiteral("생산실적번호를 만들 수 없어 계속 입력하지 못했습니다.");
    case Outcome::KeysExhausted:
        return QStringLiteral("지시일자의 생산실적번호 999개를 모두 사용하여 계속 입력할 수 없습니다.");
    case Outcome::SaveFailed: return QStringLiteral("저장실패");
    }
    return QString();
}

} // namespace ContinueEntry
