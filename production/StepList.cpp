/*
 * Builds the older step list's read and orders its rows, then starts a step in one transaction.
 * start first draws the record key, then reads the step's status and its order's steps and applies
 * previousFinished, which compares step numbers through stepBelow. Only then does it insert the
 * production record and move the step to Running. Each refusal is kept in its own outcome apart
 * from the transaction's result, and notice turns that outcome into the text shown. The hand-over
 * builders and the delete stand apart from start.
 */
#include "production/StepList.h"

#include "foundation/Clock.h"
#include "foundation/ModDB.h"
#include "foundation/WorkStatus.h"
#include "production/JobStart.h"
#include "production/LongKeyRecord.h"
#include "production/RunningJob.h"
#include "production/TxnSteps.h"
#include "production/WorkOrderList.h"

#include <algorithm>
#include <numeric>

namespace StepList {

namespace {

// The transaction starts under this location, and the writes and the delete report failures under
// it.
const QString kLocation = QStringLiteral("frm_S_jakupjisi_list");
const QString kCaption = QStringLiteral("작업지시목록"); // the previous-step rule's reads

bool stepNumber(const QString &text, double *out)
{
    bool ok = false;
    *out = text.trimmed().toDouble(&ok);
    return ok;
}

// A run of ASCII digits, leading zeros dropped; false when `text` is anything else.
bool wholeDigits(const QString &text, QString *out)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    // Drops every leading zero but the last, so "007" gives "7" and "000" gives "0". Equal values
    // then have equal lengths for the length comparison in stepBelow.
    qsizetype lead = 0;
    while (lead + 1 < t.size() && t.at(lead) == QLatin1Char('0')) ++lead;
    *out = t.mid(lead);
    return true;
}

} // namespace

bool stepBelow(const QString &number, const QString &than)
{
    const QString a = number.trimmed(), b = than.trimmed();
    // A step without a number is below nothing, and nothing is below it.
    if (a.isEmpty() || b.isEmpty()) return false;
    QString da, db;
    // Digit strings compare by length first and then as text. For "2" against "10" the lengths are
    // 1 and 2, so "2" is below "10" even though the text "10" sorts first.
    if (wholeDigits(a, &da) && wholeDigits(b, &db)) return da.size() != db.size() ? da.size() < db.size() : da < db;
    // Any non-digit number falls back to QString ordering by UTF-16 code units, so "10" is below
    // "9a" and "1a" is below "2".
    return a < b;
}

SqlStatement listStatement(const QString &lvSeq, const QDate &today)
{
    SqlStatement sql;
    sql.line(
        QStringLiteral("SELECT S.JISI_DATE, S.Seq_Sub, S.Jakup_Sun, P.process_code, P.process_name, S.PRODUCT_CODE,"));
    sql.line(QStringLiteral("       B.type, B.pumbun, B.product_name, B.standard, B.unit_code, S.ORDER_QTY, S.QTY,"));
    sql.line(
        QStringLiteral("       S.EMPLOYEE_Su, S.EMPLOYEE_No, COALESCE(E.employee_name, ?), S.Order_No, S.[No], S.Seq,"),
        {QStringLiteral("")});
    sql.line(QStringLiteral("       M.Last_No, COALESCE(S.Wan_Yn, ?),"), {QStringLiteral("")});
    // Maps each WorkStatus code to the list's display text; any other status, NULL included, shows
    // empty.
    sql.line(QStringLiteral("       CASE S.END_YN WHEN ? THEN ? WHEN ? THEN ? WHEN ? THEN ? ELSE ? END"),
             {WorkStatus::Finished, WorkOrderList::finishedText(), WorkStatus::Running, WorkOrderList::runningText(),
              WorkStatus::NotStarted, WorkOrderList::openText(), QStringLiteral("")});
    sql.line(QStringLiteral("FROM B_JAKUPJISI_MASTER_SUB S"));
    sql.line(QStringLiteral("INNER JOIN B_JAKUPJISI_MASTER M ON S.Seq = M.seq"));
    sql.line(QStringLiteral("INNER JOIN B_PRODUCT_MASTER B ON S.PRODUCT_CODE = B.product_code"));
    sql.line(QStringLiteral("LEFT JOIN B_EMPLOYEE E ON S.EMPLOYEE_No = E.employee_no"));
    sql.line(QStringLiteral("LEFT JOIN B_PROCESS P ON S.process_code = P.process_code"));
    // The order condition narrows only the open steps; today's finished ones of any order stay.
    sql.line(QStringLiteral("WHERE S.end_date = ?"), {today.toString(QStringLiteral("yyyy-MM-dd"))});
    // An open step of the order `lvSeq` is one whose end date is NULL or empty.
    sql.line(QStringLiteral("   OR (S.Seq = ? AND (S.end_date IS NULL OR S.end_date = ?))"),
             {Db::bindText(lvSeq), QStringLiteral("")});
    // Jakup_Sun sorts here as stored; stepOrder re-sorts each order's run numerically afterwards.
    sql.line(QStringLiteral("ORDER BY S.Seq, S.Jakup_Sun"));
    return sql;
}

// Only adjacent rows with the same order form a run, and each run is sorted on its own, so the
// rows must arrive grouped as listStatement returns them.
QVector<int> stepOrder(const QStringList &orders, const QStringList &numbers)
{
    const int n = int(orders.size());
    QVector<int> out(n);
    std::iota(out.begin(), out.end(), 0);
    struct Key {
        bool numbered;
        double number;
    };
    QVector<Key> keys(n);
    // numbers.value(i) gives an empty string past the end of a shorter `numbers`, and an empty
    // string parses as unnumbered.
    for (int i = 0; i < n; ++i) keys[i].numbered = stepNumber(numbers.value(i), &keys[i].number);
    for (int first = 0; first < n;) {
        int end = first + 1;
        while (end < n && orders.at(end) == orders.at(first)) ++end;
        // Numbered rows go before unnumbered ones, and two unnumbered rows compare equal so the
        // stable sort keeps them in place. Numbers "10", "2", "", "1" in one order give indexes 3,
        // 1, 0, 2.
        std::stable_sort(out.begin() + first, out.begin() + end, [&](int a, int b) {
            if (keys[a].numbered != keys[b].numbered) return keys[a].numbered;
            return keys[a].numbered && keys[a].number < keys[b].number;
        });
        first = end;
    }
    return out;
}

bool previousFinished(const QString &seqSub, const QList<StepState> &steps, bool *unknown)
{
    *unknown = false;
    const StepState *own = nullptr;
    for (const StepState &s : steps)
        if (s.seqSub == seqSub) own = &s;
    if (!own) {
        *unknown = true;
        return false;
    }
    // Only steps strictly below it count, so a step with an equal or empty number never blocks.
    // Any lower step whose status is not Finished, empty included, does block.
    for (const StepState &s : steps)
        if (&s != own && stepBelow(s.number, own->number) && WorkStatus::of(s.status) != WorkStatus::State::Finished)
            return false;
    return true;
}

SqlStatement startStatusStatement(const QString &seqSub)
{
    SqlStatement upd;
    // The status is moved to Running only by this statement; the record insert in start writes no
    // step status.
    upd.line(QStringLiteral("UPDATE B_JAKUPJISI_MASTER_SUB SET END_YN = ?"), {WorkStatus::Running});
    // COALESCE turns a NULL status into empty, so a step whose status was never set can still
    // start.
    upd.line(QStringLiteral("WHERE Seq_Sub = ? AND COALESCE(END_YN, ?) NOT IN (?, ?)"),
             {seqSub, QStringLiteral(""), WorkStatus::Running, WorkStatus::Finished});
    // Asks for exactly one changed row, so a step the WHERE skips as Running or Finished does not
    // count as started.
    upd.expectRows = 1;
    return upd;
}

Result start(const Step &step)
{
    Result result;
    qint16 employeeSu = 0;
    // A head count that does not fit 16 bits stops the start before any database work.
    if (!JobStart::headCount(step.employeeSu, &employeeSu)) {
        result.outcome = Outcome::HeadCountTooLarge;
        return result;
    }
    // A step with no key, or a date that yields no key prefix, stops before the transaction opens.
    if (step.seqSub.isEmpty() || LongKeyRecord::prefixOf(step.jisiDate).isEmpty()) {
        result.outcome = Outcome::KeyReadFailed;
        return result;
    }
    // Taken once, before the transaction, and written into the record as its start time.
    const QDateTime now = Clock::now();

    // A refusal ends the transaction with nothing written (committed, not rolled back), so it is
    // not taken for a database failure.
    Outcome stop = Outcome::Started;
    LongKeyRecord::Key key;
    // Each read fails under its own location: the key under none, the previous-step rule under
    // the list's caption, the writes under the list's name (read when the transaction fails).
    QString location = kLocation;
    const bool ok = Db::runTransaction(gAdoCn, location, [&](DbTxn &txn) {
        location.clear();
        // The key is drawn before the checks, but Exhausted is acted on only after them, so a step
        // already running or blocked by an earlier step reports that instead.
        key = LongKeyRecord::draw(txn, step.jisiDate);
        if (key.outcome == KeyAllocator::Outcome::ReadFailed) {
            stop = Outcome::KeyReadFailed;
            return false;
        }
        // The step as the database holds it, under the lock every start takes.
        location = kCaption;
        QVector<QVariantList> own;
        if (!txn.rows(SqlStatement(QStringLiteral("SELECT END_YN, Seq FROM B_JAKUPJISI_MASTER_SUB WHERE Seq_Sub = ?"),
                                   {step.seqSub}),
                      own)) {
            stop = Outcome::PreviousUnknown;
            return false;
        }
        // A missing step commits an empty transaction; StepMissing travels out through stop.
        if (own.isEmpty()) {
            stop = Outcome::StepMissing;
            return true;
        }
        const WorkStatus::State status = WorkStatus::of(own.first().value(0).toString());
        if (status == WorkStatus::State::Running)
            stop = Outcome::AlreadyRunning;
        else if (status == WorkStatus::State::Finished)
            stop = Outcome::AlreadyFinished;
        // Any status other than Running or Finished, empty included, goes on to the previous-step
        // check.
        if (stop != Outcome::Started) return true;

        // Reads the order from the step's database row, not from step.seq, so the rule checks the
        // order the step belongs to now.
        QVector<QVariantList> rows;
        if (!txn.rows(SqlStatement(
                          QStringLiteral("SELECT Seq_Sub, Jakup_Sun, END_YN FROM B_JAKUPJISI_MASTER_SUB WHERE Seq = ?"),
                          {own.first().value(1)}),
                      rows)) {
            stop = Outcome::PreviousUnknown;
            return false;
        }
        QList<StepState> steps;
        for (const QVariantList &r : std::as_const(rows))
            steps << StepState{r.value(0).toString(), r.value(1).toString(), r.value(2).toString()};
        bool unknown = false;
        if (!previousFinished(step.seqSub, steps, &unknown)) {
            stop = unknown ? Outcome::PreviousUnknown : Outcome::PreviousOpen;
            return true;
        }
        if (key.outcome == KeyAllocator::Outcome::Exhausted) {
            stop = Outcome::KeysExhausted;
            return true;
        }

        // The writes report under the list's name again.
        location = kLocation;
        LongKeyRecord::Record rec;
        rec.prodNo = step.seq;
        rec.seq = step.seqSub;
        rec.processCode = step.processCode;
        rec.productCode = step.productCode;
        rec.jisiQty = step.orderQty;
        rec.jisiDate = step.jisiDate;
        rec.employeeSu = employeeSu;
        rec.employeeNo = step.employeeNo;
        // The insert and the status change run together; if either fails, the transaction returns
        // false and neither is kept.
        const SqlStatementArray arr{LongKeyRecord::insertStatement(rec, key, now, gsMemberCode),
                                    startStatusStatement(step.seqSub)};
        if (!execAll(txn, arr)) {
            stop = Outcome::SaveFailed;
            return false;
        }
        return true;
    });

    // Only a transaction that committed with stop still Started counts as a start, and its keys
    // are the drawn ones.
    if (ok && stop == Outcome::Started) {
        result.outcome = Outcome::Started;
        result.opSeq = key.opSeq;
        result.opSeqSub = key.opSeqSub;
        return result;
    }
    // A failed transaction with no reason recorded, such as a failed commit, becomes SaveFailed. A
    // refusal keeps its own outcome whether the transaction committed or not.
    result.outcome = stop == Outcome::Started ? Outcome::SaveFailed : stop;
    return result;
}

QString notice(Outcome outcome, const Step &step)
{
    switch (outcome) {
    case Outcome::Started: return QString();
    case Outcome::AlreadyRunning: return QStringLiteral("이미 진행중인 작업입니다.");
    case Outcome::AlreadyFinished: return QStringLiteral("이미 완료된 작업입니다.");
    case Outcome::StepMissing: return QStringLiteral("작업지시를 찾을 수 없습니다.");
    case Outcome::PreviousOpen:
        return QStringLiteral("이전 공정작업이 완료되지 않았습니다.\r\n이전 공정을 마무리 하세요.");
    case Outcome::PreviousUnknown:
        return QStringLiteral("이전 공정의 완료 여부를 확인할 수 없어 작업을 시작하지 않았습니다.");
    case Outcome::KeyReadFailed: return QStringLiteral("생산실적번호를 만들 수 없어 작업을 시작하지 못했습니다.");
    case Outcome::KeysExhausted:
        // Names the order date whose key range ran out.
        return QStringLiteral("지시일자 %1의 생산실적번호 999개를 모두 사용하여 작업을 시작할 수 없습니다.")
            .arg(step.jisiDate);
    case Outcome::SaveFailed: return QStringLiteral("저장실패");
    case Outcome::HeadCountTooLarge: return JobStart::headCountNotice(step.employeeSu);
    }
    // Reached only for a value outside the enum.
    return QString();
}

DayReportHandOver handOverOnStart(const Step &step, const QString &opSeqSub)
{
    DayReportHandOver h;
    // seq carries the step key, not the order.
    h.seq = step.seqSub;
    h.opSeqSub = opSeqSub;
    h.processCode = step.processCode;
    h.serchSQL = DayReportHandOver::processCondition(step.processCode);
    // Up to 15 significant digits, so 12.0 gives "12" and 2.5 gives "2.5"; the bad count starts at
    // "0".
    h.okCnt = QString::number(step.goodQty, 'g', 15);
    h.badCnt = QStringLiteral("0");
    h.wanYn = step.wanYn;
    h.orderNo = step.orderNo;
    h.no = step.no;
    return h;
}

// Unlike the start hand-over, this one sets no counts. Its record key is read from the database:
// the newest production record whose Seq is the step key.
DayReportHandOver handOverOnOpen(const Step &step)
{
    DayReportHandOver h;
    h.seq = step.seqSub;
    h.processCode = step.processCode;
    h.serchSQL = DayReportHandOver::processCondition(step.processCode);
    h.wanYn = step.wanYn;
    h.orderNo = step.orderNo;
    h.no = step.no;
    // An empty step key skips the read and leaves opSeqSub empty.
    if (!step.seqSub.isEmpty())
        h.opSeqSub = gfGET_VALUE(RunningJob::runningKeyStatement(step.seqSub), gAdoCn, QString()).toString();
    return h;
}

SqlStatement deleteStatement(const QString &seqSub)
{
    // The status test sits in the WHERE, so a step started since the list was read deletes
    // nothing.
    SqlStatement del(QStringLiteral("DELETE FROM B_JAKUPJISI_MASTER_SUB WHERE Seq_Sub = ? AND END_YN = ?"),
                     {seqSub, WorkStatus::NotStarted});
    return del;
}

bool deleteStep(const QString &seqSub)
{
    // An empty key is refused without a database call.
    if (seqSub.isEmpty()) return false;
    return gfEXEC_BATCH_CHECK({deleteStatement(seqSub)}, gAdoCn, kLocation, 1);
}

} // namespace StepList
