#pragma once
// The older work-order list by process step without its widgets: the list read, the start of a
// step under the previous-step rule (one transaction), opening a step's running job and the
// delete of a step not yet started.
#include "foundation/ModBas.h"
#include "production/DayReportHandOver.h"

#include <QDate>
#include <QString>

namespace StepList {

// The steps finished today (any order) and the open steps of the order `lvSeq`, by order and step.
SqlStatement listStatement(const QString &lvSeq, const QDate &today);

// The list's rows in step order: `orders` and `numbers` (작업순서) of each row as the statement
// returned them, grouped by order. Within each order the steps go by number (the plant keeps the
// step order as text, which sorts 10 before 2); a step without a number goes after the numbered
// ones, and equal numbers keep their order. Gives the rows' indexes in their new order.
QVector<int> stepOrder(const QStringList &orders, const QStringList &numbers);

// The step a start is made for, as the list's row shows it.
struct Step {
    QString seq;         // 전체작업지시번호 (the order)
    QString seqSub;      // 작업지시번호 (the step key)
    QString processCode; // 공정코드
    QString productCode; // 제품코드
    double orderQty = 0; // 작업지시수량
    double goodQty = 0;  // 양품수량
    QString jisiDate;    // 지시일자 "yyyy-mm-dd"
    QString employeeNo;  // 작업자코드
    QString employeeSu;  // 작업인원 as shown (empty counts 0)
    QString wanYn;       // 완제품유무
    QString orderNo;     // 수주번호
    QString no;          // No
};

enum class Outcome {
    Started,
    AlreadyRunning,    // the step is Running in the database
    AlreadyFinished,   // the step is Finished in the database
    StepMissing,       // no such step any more
    PreviousOpen,      // an earlier step of the order is not finished
    PreviousUnknown,   // the steps of the order could not be read
    KeyReadFailed,     // the record key could not be drawn (database error or unusable date)
    KeysExhausted,     // 999 records already exist for the order date
    SaveFailed,        // the insert or the status change failed: nothing written
    HeadCountTooLarge, // the head count does not fit its 16-bit column
};

struct Result {
    Outcome outcome = Outcome::SaveFailed;
    QString opSeq;
    QString opSeqSub;
};

// Whether step number `number` comes before step `than`: as numbers where both are whole
// numbers, otherwise as texts; an empty number (NULL included) comes before nothing and has
// nothing before it.
bool stepBelow(const QString &number, const QString &than);

// Whether the step `seqSub` may start, given every step of its order as (step key, number text,
// status): no unfinished step is below it (an empty status is not finished). False with
// `unknown` set when the step is not among them.
struct StepState {
    QString seqSub;
    QString number;
    QString status;
};
bool previousFinished(const QString &seqSub, const QList<StepState> &steps, bool *unknown);

// The status change of a start: only a step the database has neither Running nor Finished moves on.
SqlStatement startStatusStatement(const QString &seqSub);

// One transaction under the record-key lock: the step's status, the previous-step rule, the key,
// the record and the status change (exactly one row). Writes nothing unless all succeed.
Result start(const Step &step);

// The notice for a start that did not happen (empty for Started; SaveFailed has its own box).
QString notice(Outcome outcome, const Step &step);

// What the running-job screen is handed after a start.
DayReportHandOver handOverOnStart(const Step &step, const QString &opSeqSub);
// What "생산작업현황" hands it for a step (reads the step's record key; empty keeps the screen's).
DayReportHandOver handOverOnOpen(const Step &step);

// The delete of a step that has not been started (NotStarted), checked in the statement itself.
SqlStatement deleteStatement(const QString &seqSub);
// Runs it expecting exactly one row; false when nothing (or more) would go.
bool deleteStep(const QString &seqSub);

} // namespace StepList
