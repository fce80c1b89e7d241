#pragma once
// The running job's reads and its saves while it runs, without the screen's widgets: the record
// the screen loads, its components, the key of an order's running record, and the saves the
// screen and its pop-ups make at once (head count, worker, defects).
#include "foundation/ModBas.h"
#include "production/DayReportHandOver.h"

#include <functional>
#include <QDate>
#include <QString>

class DbTxn;

namespace RunningJob {

// Appends the joins from the production record `record` to its order `order`: through the step
// `step` for a record started on the older list (its Seq is the step key), directly otherwise.
// One row per record; `step`'s columns are null for a record that is not a step's.
void orderJoin(SqlStatement &st, const QString &record, const QString &step, const QString &order);

// The one read of lsQuery: the production record `opSeqSub` with its order (through its step for
// a step record), while the order (or the step) is in progress. Field ps_step is 1 for a step
// record, whose jm_seq is then the step key.
SqlStatement loadStatement(const QString &opSeqSub);

// The direct components of `productCode` with their stock over every lot and stage up to `today`.
SqlStatement componentsStatement(const QString &productCode, const QString &color, const QDate &today);

// The key of the order's running record: its newest production record.
SqlStatement runningKeyStatement(const QString &seq);

// What "생산작업현황" hands the running-job screen for the order `seq`; reads the running key.
DayReportHandOver handOverOnOpen(const QString &seq, const QString &productGubun, const QString &processCode,
                                 const QString &equipmentCode);

enum class Save {
    Saved,  // written (a record that no longer exists updates no row and counts as saved)
    Ended,  // the record was ended meanwhile: nothing written
    Failed, // a database error, reported by the database layer
};

// Name of the lock a job end and every save on the record take first.
QString recordLock(const QString &opSeqSub);

// Runs `arr` in one transaction, only while the record `opSeqSub` is still running (empty Edate).
Save saveWhileRunning(const QString &opSeqSub, const SqlStatementArray &arr, const QString &location);
// The same, with `after` run after the statements inside the transaction: false rolls all of it
// back (Failed; a refusal the caller tells when `after` made no database error).
Save saveWhileRunning(const QString &opSeqSub, const SqlStatementArray &arr, const QString &location,
                      const std::function<bool(DbTxn &)> &after);

SqlStatement headCountSQL(const QString &opSeqSub, qint16 headCount);
SqlStatement workerSQL(const QString &opSeqSub, const QString &employeeNo);

} // namespace RunningJob
