#pragma once
// The moulding-condition sheet's database work without widgets: one row of Q_MOLDTEST_RESULT per
// work order (its seq in op_seq_sub), read into the 44 values and saved by one statement.
#include "foundation/ModBas.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace MoldTest {

// The 44 value columns in the order the sheet reads them.
const QStringList &columns();
// What the operator reads for a column on the sheet ("실린더 온도 HN", "생산 SHOT수 주 2").
QString heading(const QString &column);

// Values by column; a column missing or empty has no value.
using Values = QHash<QString, QString>;

// The sheet's key for the running job: the work order's seq. A job started on a process step holds
// the step's key in seq, and its production record names the step's order; that order is the key.
// A board job's seq is its order's already. False when the read failed (reported), key empty.
bool orderKey(const QString &seq, const QString &opSeqSub, QString *key, const QString &location);

// The stored sheet of the key; false when the read failed (reported by the database layer).
// Without a stored row every value is empty.
bool load(const QString &key, Values *values, const QString &location);

struct SaveInput {
    QString key;         // the work order's seq
    QString productCode; // written with a new row only
    QString date;        // the sheet's date, "yyyy-mm-dd"
    Values values;
};

enum class SaveOutcome {
    Inserted,
    Updated,
    BadValue,      // a value is not a number: nothing written
    TooManyDigits, // a value the column, or a number read back from it, cannot hold: nothing written
    BadDate,       // the sheet has no valid date: nothing written
    CountFailed,   // the stored row could not be counted: nothing written
    SeveralRows,   // the key has more than one stored row, which no statement fits: nothing written
    Failed,        // the statement failed (reported by the database layer)
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Failed;
    QString badColumn; // the column whose value is not a number
};

// Inserts a full row when the key has none (empty values as null), else updates the date and the
// values entered, leaving the others as stored; counted and written in one locked transaction.
// An empty key is a key like any other (the running-job screen holds no job).
SaveResult save(const SaveInput &in, const QString &location);

// The one statement of a save: the insert of a full row, or the update of the date and the values
// entered.
SqlStatement statement(const SaveInput &in, bool insert);

// A value as the sheet stores it: an optional sign, digits and at most one decimal point.
bool number(const QString &text, double *value);

// A number's digits as stored and shown: no sign for 0 or +, no leading or trailing zeros, no
// point without decimals ("007.50" is "7.5").
QString canonical(const QString &text);
// A stored value as the sheet shows it: every digit, never an exponent; empty for null.
QString shown(const QVariant &value);
// Whether a number typed comes back from the database with all its digits (a number is read
// back as a double: up to 15 significant digits always, 16 or 17 when the double has them).
bool keepsDigits(const QString &text);

// Whether a value typed for `column` goes onto the sheet: empty when it does, else the notice
// naming the value and the field. A value column is DECIMAL(18,3) on the plant's server, and the
// keypad gives no sign; what the column holds but a number read back would change is refused too.
QString entryNotice(const QString &column, const QString &typed);

// The operator's notice for a refused save ("" when there is nothing to add).
QString notice(const SaveResult &r, const Values &values);
// The job's key could not be read (reported): the sheet does not know where it belongs.
QString keyUnreadNotice();

} // namespace MoldTest
