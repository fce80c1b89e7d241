#pragma once
// The job start of the work-order board without its widgets: the production record's key, the
// status guard, the insert of the record and the order's move to "in progress", all in one
// transaction, and what the running-job screen is handed afterwards.
#include "foundation/KeyAllocator.h"
#include "foundation/ModBas.h"
#include "production/DayReportHandOver.h"

#include <QDateTime>
#include <QString>

namespace JobStart {

// The work order a start is made for, as the board's row shows it.
struct Order {
    QString seq;           // 작업번호
    QString processCode;   // 공정코드
    QString equipmentCode; // 설비코드
    QString color;         // 색상
    QString productCode;   // 품번코드
    double orderQty = 0;   // 작업지시수량
    QString jisiDate;      // 지시일자 "yyyy-mm-dd"
    QString employeeSu;    // 작업인원 as shown (empty counts 0)
    QString employeeNo;    // 작업자코드
};

enum class Outcome {
    Started,
    KeyReadFailed,     // the key could not be drawn (database error or unusable date)
    KeysExhausted,     // 999 records already exist for the work-order date
    AlreadyRunning,    // the order is Running in the database
    AlreadyFinished,   // the order is Finished in the database
    OrderMissing,      // no such order in the database
    SaveFailed,        // the insert or the update failed
    HeadCountTooLarge, // the head count does not fit its 16-bit column
};

struct Result {
    Outcome outcome = Outcome::SaveFailed;
    QString key; // the new op_seq_sub when started
};

// The production record's key: the work-order date, three digits, 11 characters.
inline constexpr KeyAllocator::Spec kRecordKey{"P_SANGSAN_MASTER", "op_seq_sub", "OP_SEQ_SUB", 8, 3, 11};

// The head count of the row as its 16-bit column holds it (empty is 0); false when it does not fit.
bool headCount(const QString &text, qint16 *out);

// The insert of the production record, then the status update of the order that applies only
// while the order is neither Running nor Finished. `now` gives the start time and the audit stamp.
SqlStatementArray lsJobStartSQL(const Order &order, qint16 employeeSu, const QString &opSeqSub, const QDateTime &now,
                                const QString &memberCode);

// One transaction: the status guard and the next key under the key lock, then the statements.
// Writes nothing unless everything succeeds; a refusal writes nothing and logs nothing. Shows no
// notice (the database layer reports a database error).
Result start(const Order &order);

// What the operator is told when a start did not happen (empty for Started).
QString notice(Outcome outcome, const Order &order);

// The refusal of a head count that does not fit (at the start and on the running-job screen).
QString headCountNotice(const QString &text);

// What the running-job screen is handed after a start.
DayReportHandOver handOver(const Order &order, const QString &productGubun, const QString &key);

} // namespace JobStart
