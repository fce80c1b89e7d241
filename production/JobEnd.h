#pragma once
// The job end of the running-job screen without its widgets: the checks on what the screen holds
// and the statements that write the result, close the order and post the stock ledgers, so the
// whole end runs as one batch and can be tested on a database directly.
#include "foundation/ModBas.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace JobEnd {

// One row of the running-job grid: cell "제품코드" and cell "투입수량" (an empty cell is 0).
struct GridRow {
    QString productCode;
    double inputQty = 0;
    QString unreadable = {}; // what the input cell holds when it is no number (an error mark, a text)
};

// What the job end reads off the running-job screen, as the labels hold it.
struct ScreenValues {
    QString seq;             // lblseq
    QString opSeqSub;        // lblOp_seq_sub
    QString jakupDate;       // lblJakupdate, "yyyy-mm-dd"
    QString processCode;     // lblProcess_code
    QString okCnt;           // lblOk_Cnt
    QString badCnt;          // lblBad_Cnt
    QString jakupsu;         // lblJakupsu
    QString employeeNo;      // lblemployee_no
    QString stTime;          // lblStTime, "HH:MM"
    QString minText;         // lblMin, e.g. "125분"
    QString productCode;     // lblProduct_code
    QString productGubun;    // lblProduct_Gubun
    QString wcCode;          // lblWC_code
    bool stepRecord = false; // the record was started on the older list: seq is its step key
    QVector<GridRow> rows;   // grid ss, first to last
};

// The figures once read as numbers.
struct Figures {
    qint32 okQty = 0;
    qint32 badQty = 0;
    qint16 headCount = 0;
    qint32 minutes = 0;
};

enum class Verdict {
    Proceed,    // the end may run
    NoJob,      // no job loaded: nothing happens, no message
    Refused,    // refused with the notice (also a figure too large for the record)
    Unreadable, // a figure is no number at all: nothing happens, no message
};

// The checks before anything is built. `notice` takes the text to show when Refused.
// On Proceed `figures` holds the converted values.
Verdict check(const ScreenValues &v, Figures *figures, QString *notice);

// The elapsed minutes shown as "125분": the text in front of the first "분" as a whole number.
bool minutesFromLabel(const QString &text, qint32 *minutes);

// The time stamps of one end, taken once from the terminal's clock.
struct Stamp {
    QString endTime; // "HH:MM"
    QString date;    // "yyyy-mm-dd"
    QString time;    // "hhmmss"
    static Stamp from(const QDateTime &now);
};

// The products whose balances the end writes, sorted, each once.
QStringList postedProducts(const QString &productCode, const QString &productGubun, const QString &processCode,
                           const QVector<GridRow> &rows);

// Appends, to an emptied array, the record's lock, the product locks (in sorted order), the lot reset and
// every stock posting of the job: the job's own product first, then one pair per grid row.
// `gubun`, `processCode` and `rows` are what the screen holds in lblProduct_Gubun,
// lblProcess_code and its grid.
void lsStockMoveSQL(SqlStatementArray &arr, const QString &productCode, const QString &opSeqSub, double okQty,
                    const QString &wcCode, const QString &jakupDate, const QString &gubun, const QString &processCode,
                    const QVector<GridRow> &rows, const Stamp &stamp, const QString &memberCode);

// Appends the work-order closing, then the production record's result. Both apply only while
// the order and the record are still running and must each touch exactly one row. For a step
// record (`stepRecord`, `seq` the step key) the step is closed in place of the order: status
// `status`, today's date as its end date and the good quantity as its QTY; the order is left as
// it is.
void lsJobEndSQL(SqlStatementArray &arr, const QString &seq, const QString &opSeqSub, qint32 okQty, qint32 badQty,
                 const QString &jakupDate, const QString &endTime, const QString &minutes, qint16 headCount,
                 const QString &employeeNo, const QString &status, const QString &startDate, const QString &startTime,
                 const Stamp &stamp, const QString &memberCode, bool stepRecord = false);

// The whole batch of one end after a passed check, in execution order.
SqlStatementArray build(const ScreenValues &v, const Figures &f, const Stamp &stamp, const QString &memberCode);

// Notice when the job was ended elsewhere meanwhile (also for the late saves of the running job).
QString alreadyEndedNotice();

enum class Outcome {
    Ended,        // the batch ran and was committed
    AlreadyEnded, // the record or the order was no longer running: nothing written, nothing logged
    Failed,       // a database error, reported by the database layer; nothing written
    BadChanged,   // another terminal's defect save changed the record's total: nothing written
};

// Runs a built batch in one transaction, only while the record and the order (for a step record:
// the step `seq`) are still running and, given `shownBad`, only while the record's stored defect
// total is still that figure; otherwise `storedBad` receives the stored total.
Outcome execute(const SqlStatementArray &batch, const QString &seq, const QString &opSeqSub, bool stepRecord = false,
                std::optional<qint32> shownBad = std::nullopt, qint32 *storedBad = nullptr);
// Notice when the record's defect total changed on another terminal since the screen showed it.
QString badChangedNotice(qint32 stored);

} // namespace JobEnd
