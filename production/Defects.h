#pragma once
// The defect entry's read and save without its widgets: every defect type with what is stored for
// the running record, and the one transaction that writes the rows and the record's total.
#include "foundation/ModBas.h"
#include "production/RunningJob.h"

#include <QDateTime>
#include <QVariant>
#include <QVector>

namespace Defects {

// The grid read: one row per defect type, columns in grid order.
SqlStatement listStatement(const QString &opSeqSub, const QString &processCode, const QString &productCode);

// One grid row as the save reads it.
struct Row {
    QString opSeqSub;    // 생산실적순번
    QString productCode; // 제품코드
    QString processCode; // 공정코드
    QString badCode;     // 부적합코드
    QVariant qtyValue;   // value of 수량
    QString qtyText;     // text of 수량
    QString bigo;        // 비고
    QString idx;         // idx (empty for a type without a stored row)
    QVariant loadedQty;  // 수량 as the screen loaded it
    QString loadedBigo;  // 비고 as the screen loaded it
};

// A quantity cell as a whole number; empty or unreadable counts as 0.
qint64 quantity(const QVariant &v);

// The notice refusing the first figure the record cannot hold: a row's quantity beyond 32 bits,
// else a total beyond them (the job end reads both as the data model's whole numbers). Empty when
// every figure fits. A cell that holds no number (an error mark) is refused by row.
QString refusal(const QVector<Row> &rows);
// The same for `typed` entered into row `index` (from 0): the value itself must fit, and so must
// the total unless the entry lowers it (a figure stored too large can still be brought down).
QString entryRefusal(const QVector<Row> &rows, int index, const QString &typed);

struct Batch {
    SqlStatementArray statements; // the changed types' rows, in grid order
    QString key;                  // the production record, as the last row gives it
};

// Only the types whose quantity or remark differs from what the screen loaded are written: a row
// another terminal stored, changed or removed since is left as it stands.
Batch saveStatements(const QVector<Row> &rows, const QDateTime &now, const QString &memberCode);

enum class Outcome {
    Saved,
    Ended,   // the record was ended meanwhile: nothing written
    Refused, // the rows stored for the record, every terminal's, would add up past 32 bits
    Failed,  // a database error, reported by the database layer
};

// Runs the batch behind the record's lock, only while the record is still running, then writes the
// record's Bad_Qty as the sum of its stored rows, every terminal's, inside that lock. On Saved
// `total` takes that sum; on Refused (the sum past 32 bits) nothing is written and `notice` takes
// the text naming it.
Outcome save(const Batch &batch, QString *notice = nullptr, qint64 *total = nullptr);

} // namespace Defects
