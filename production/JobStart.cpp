/*
 * Starts a production job for one work order. start() first checks the head count and the order
 * date outside any transaction. Inside a single transaction it then draws the next record key,
 * reads the order's end_yn and picks the first refusal that applies. Only when nothing refuses
 * does it run lsJobStartSQL's insert and guarded update. notice() turns each Outcome into the
 * operator's text, and handOver() packs the order and the drawn key for the running-job screen.
 */
#include "production/JobStart.h"

#include "foundation/Clock.h"
#include "foundation/ModDB.h"
#include "foundation/WorkStatus.h"
#include "production/LabelNumber.h"
#include "production/TxnSteps.h"

#include <limits>
#include <QDate>

namespace JobStart {

namespace {

const QString kLocation = QStringLiteral("frm_S_jakupjisi_list_Total");

// Every text this file binds goes through Db::bindText via this helper, so the insert and the
// update's guard bind texts the same way.
QString nn(const QString &s) { return Db::bindText(s); }

} // namespace

// Blank or whitespace-only text succeeds as 0. Anything else goes through whole16, which rounds
// halves to even and then range-checks: "3.5" gives 4, while "32767.5" rounds to 32768 and fails.
bool headCount(const QString &text, qint16 *out)
{
    if (text.trimmed().isEmpty()) {
        *out = 0;
        return true;
    }
    return LabelNumber::whole16(text, out);
}

// The 21 placeholders match the 21 values in column order. Sdate, JISI_DATE and Jakup_Date all
// take the order date rather than today. Stime is now as "HH:mm", Edate and Etime are bound empty,
// and Min is "0".
SqlStatementArray lsJobStartSQL(const Order &order, qint16 employeeSu, const QString &opSeqSub, const QDateTime &now,
                                const QString &memberCode)
{
    SqlStatementArray arr;
    SqlStatement ins;
    ins.line(
        QStringLiteral("INSERT INTO P_SANGSAN_MASTER (Seq, op_seq_sub, Process_Code, Equipment_Code, Product_Code,"));
    ins.line(
        QStringLiteral("       Color, JisiQty, Qty, Bad_Qty, Sdate, Edate, Stime, Etime, Min, JISI_DATE, Jakup_Date,"));
    ins.line(QStringLiteral("       employee_Su, employee_no, Last_date, Last_time, User_id)"));
    ins.line(QStringLiteral("VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {nn(order.seq),
              nn(opSeqSub),
              nn(order.processCode),
              nn(order.equipmentCode),
              nn(order.productCode),
              nn(order.color),
              order.orderQty,
              0.0,
              0.0,
              nn(order.jisiDate),
              nn(QString()),
              now.toString(QStringLiteral("HH:mm")),
              nn(QString()),
              QStringLiteral("0"),
              nn(order.jisiDate),
              nn(order.jisiDate),
              employeeSu,
              nn(order.employeeNo),
              now.toString(QStringLiteral("yyyy-MM-dd")),
              now.toString(QStringLiteral("HHmmss")),
              nn(memberCode)});
    arr << ins;

    // Only an order the database has neither in progress nor finished moves on.
    SqlStatement upd;
    upd.line(QStringLiteral("UPDATE B_JAKUPJISI_MASTER SET end_yn = ?"), {WorkStatus::Running});
    // The empty text bound into COALESCE stands in for a NULL end_yn, so a never-started order
    // with NULL status still passes the NOT IN test.
    upd.line(QStringLiteral("WHERE seq = ? AND COALESCE(end_yn, ?) NOT IN (?, ?)"),
             {nn(order.seq), nn(QString()), WorkStatus::Running, WorkStatus::Finished});
    upd.expectRows = 1;
    arr << upd;
    return arr;
}

Result start(const Order &order)
{
    Result result;
    qint16 employeeSu = 0;
    if (!headCount(order.employeeSu, &employeeSu)) {
        result.outcome = Outcome::HeadCountTooLarge;
        return result;
    }
    // The date must match "yyyy-MM-dd" exactly after trimming; a one-digit month fails MM. The
    // 8-character "yyyyMMdd" prefix built from it is what kRecordKey expects.
    const QDate jisi = QDate::fromString(order.jisiDate.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!jisi.isValid() || order.seq.isEmpty()) {
        result.outcome = Outcome::KeyReadFailed;
        return result;
    }
    const QString prefix = jisi.toString(QStringLiteral("yyyyMMdd"));
    const QDateTime now = Clock::now();

    // A refusal ends the transaction with nothing written (committed, not rolled back), so it
    // is not taken for a database failure.
    Outcome stop = Outcome::Started;
    QString key;
    const bool ok = Db::runTransaction(gAdoCn, kLocation, [&](DbTxn &txn) {
        // The key is drawn before the status is read. An Exhausted draw is only judged after the
        // status checks, so a running, finished or missing order is reported as such even when no
        // key remains.
        const KeyAllocator::Result k = KeyAllocator::draw(txn, kRecordKey, prefix);
        if (k.outcome == KeyAllocator::Outcome::ReadFailed) {
            stop = Outcome::KeyReadFailed;
            return false;
        }
        // The status as the database holds it, under the key lock every start takes.
        QVariant status;
        bool found = false;
        // txn.value returns false on a database error; found reports whether the order row exists
        // at all.
        if (!txn.value(SqlStatement(QStringLiteral("SELECT end_yn FROM B_JAKUPJISI_MASTER WHERE seq = ?"), {order.seq}),
                       status, &found)) {
            stop = Outcome::SaveFailed;
            return false;
        }
        const WorkStatus::State s = WorkStatus::of(status.toString());
        // The checks run in a fixed priority: missing, then Running, then Finished, then keys
        // exhausted. Only the first that applies is reported.
        if (!found)
            stop = Outcome::OrderMissing;
        else if (s == WorkStatus::State::Running)
            stop = Outcome::AlreadyRunning;
        else if (s == WorkStatus::State::Finished)
            stop = Outcome::AlreadyFinished;
        else if (k.outcome == KeyAllocator::Outcome::Exhausted)
            stop = Outcome::KeysExhausted;
        if (stop != Outcome::Started) return true;

        key = k.key;
        // gsMemberCode becomes User_id. If any statement fails, the lambda returns false so
        // nothing of the insert or update is kept.
        if (!execAll(txn, lsJobStartSQL(order, employeeSu, key, now, gsMemberCode))) {
            stop = Outcome::SaveFailed;
            return false;
        }
        return true;
    });

    if (ok && stop == Outcome::Started) {
        result.outcome = Outcome::Started;
        result.key = key;
        return result;
    }
    // When the transaction fails without the lambda setting stop, the result is SaveFailed. A
    // refusal or a key-read failure keeps its own outcome.
    result.outcome = stop == Outcome::Started ? Outcome::SaveFailed : stop;
    return result;
}

QString notice(Outcome outcome, const Order &order)
{
    // The switch covers all eight outcomes, so the final return is reached only for a value
    // outside the enum.
    switch (outcome) {
    case Outcome::Started: return QString();
    case Outcome::KeyReadFailed: return QStringLiteral("생산실적번호를 만들 수 없어 작업을 시작하지 못했습니다.");
    case Outcome::KeysExhausted:
        // The notice names the order date as the board row holds it, untrimmed.
        return QStringLiteral("지시일자 %1의 생산실적번호 999개를 모두 사용하여 작업을 시작할 수 없습니다.")
            .arg(order.jisiDate);
    case Outcome::AlreadyRunning: return QStringLiteral("이미 진행중인 작업입니다.");
    case Outcome::AlreadyFinished: return QStringLiteral("이미 완료된 작업입니다.");
    case Outcome::OrderMissing: return QStringLiteral("작업지시를 찾을 수 없습니다.");
    case Outcome::SaveFailed: return QStringLiteral("저장실패");
    case Outcome::HeadCountTooLarge: return headCountNotice(order.employeeSu);
    }
    return QString();
}

QString headCountNotice(const QString &text)
{
    // For qint16 the range shown is -32768 to 32767.
    return LabelNumber::rangeNotice<qint16>(QStringLiteral("작업인원"), text);
}

DayReportHandOver handOver(const Order &order, const QString &productGubun, const QString &key)
{
    DayReportHandOver h;
    h.productGubun = productGubun;
    h.seq = order.seq;
    // opSeqSub carries the key drawn in start(), and the good and bad counts begin as the text
    // "0".
    h.opSeqSub = key;
    h.processCode = order.processCode;
    h.serchSQL = DayReportHandOver::processCondition(order.processCode);
    h.okCnt = QStringLiteral("0");
    h.badCnt = QStringLiteral("0");
    return h;
}

} // namespace JobStart
