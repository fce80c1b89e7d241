#pragma once
// The self-inspection's database work without widgets: the grid's load statement, the stored
// header's verdict, the picture path, and the save and delete of one inspection, each in one
// transaction. The screen collects its values into these structures and shows the outcome.
#include "foundation/ModBas.h"

#include <array>
#include <QDateTime>
#include <QString>
#include <QVector>

namespace JajuData {

inline const QString kDayShift = QStringLiteral("주간");

// Shift code of a shift text: 1 for exactly "주간", 0 for any other text.
int shiftCode(const QString &juya);

// The check items of the product's standards in force with any stored result of that product,
// shift and work: 25 fields in the grid's column order, ordered by the items' sortby.
SqlStatement queryStatement(const QString &productCode, const QString &seq, int shift);

// The stored header of a product, shift and work (whatever standard sheet it was saved under).
struct StoredHeader {
    bool found = false;
    QString result;   // process_test_result: "1" pass, anything else fail
    QString complete; // process_test_check
    QString processNum;
};
StoredHeader readHeader(const QString &productCode, const QString &seq, int shift, const QString &location,
                        bool *ok = nullptr);

// The picture path of a standard sheet (null read as empty text).
SqlStatement picturePathStatement(const QString &testNum);

// One grid row as the save reads it.
struct Row {
    QString itemNo;           // 세부출하검사번호
    std::array<QString, 9> x; // x1 .. x9
    QString check;            // 검사확인
    QString verdict;          // 판정
    QString remark;           // 비고
};

// What the save reads off the screen.
struct SaveValues {
    QString productCode;   // lblproduct_code
    QString seq;           // lbl_seq
    QString testNum;       // lbltest_num
    QString juya;          // lbljuya
    bool pass = false;     // optPass
    bool complete = false; // optCheck
    QString quantity;      // lblipha_su
    QString inspector;     // lblemployee_no
    QString testDate;      // dtptest_date, "yyyy-mm-dd"
    QString jajuNum;       // lbl_jaju_num; empty draws a new number
    QVector<Row> rows;
};

enum class SaveOutcome {
    Saved,
    NoRows,           // nothing to save: the screen does nothing
    BadQuantity,      // the quantity is not a number: nothing written
    BadDate,          // the inspection date is not a date: no number can be drawn
    NumberUnreadable, // the greatest number of the date could not be read: nothing written
    NumbersUsedUp,    // the date already has its 999 numbers: nothing written
    NoHeader,         // the header update matched no row: rolled back
    Failed,           // a database error, reported by the database layer: nothing written
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Failed;
    bool inserted = false; // a first save (inserts) rather than updates
    QString processNum;    // the inspection number written or kept
};

// Quantity of the label as a number; false when the text is not one its columns (DECIMAL(18,3))
// hold exactly.
bool quantity(const QString &text, double *value);
// The notice refusing the quantity, naming it; empty when it is accepted.
QString quantityNotice(const QString &text);

// Saves the inspection in one transaction: inserts on the first save of the product, shift and
// work (under a new number unless one is given), updates of that one header afterwards, also
// under a revised sheet, with items that have no stored row inserted. `now` gives the audit date
// and time. A refusal writes nothing and logs nothing.
SaveResult save(const SaveValues &v, const QDateTime &now, const QString &memberCode, const QString &location);

// The operator's notice for an outcome that is not a success ("" when the database layer has
// already reported it or nothing is to be said).
QString notice(SaveOutcome outcome);

enum class DeleteOutcome { Deleted, NothingToDelete, Failed };

// Deletes the header and the item rows of the product, shift and work in one transaction; nothing
// stored is no error (nothing logged).
DeleteOutcome remove(const QString &productCode, const QString &seq, int shift, const QString &location);

// A picture path is used only when, trimmed, it is not empty and its first 12
// characters equal the first 12 of "\\" followed by the terminal's address.
bool pictureAllowed(const QString &path, const QString &localIp);

} // namespace JajuData
