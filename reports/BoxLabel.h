#pragma once
// Box labels of the production report: the label counts, the ZPL label text and its trip to the
// label printer on a serial port, without widgets.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace BoxLabel {

enum class Kind { Small, Large };

// Labels needed for `good` pieces at `perBox` pieces a box (a part-filled box counts); 0 when the
// pack quantity is 0.
qint64 labelCount(double good, double perBox);

// A count typed or computed for printing: a whole number of at most eight digits (what ^PQ
// carries), in plain digits.
enum class CountCheck { Ok, Zero, Invalid };
CountCheck checkCount(const QString &text, int *count = nullptr);

// Text for a field under "^FH\": the escape character and the two command starters become hex
// escapes, so a product name cannot carry printer commands.
QString fieldText(const QString &text);

// The barcode field's data: a record of digits in Code 128 subset C, its digit pairs, then the
// switch to subset B before an odd last digit; any other record in subset B.
QString barcodeData(const QString &recordNo);

// What one label prints.
struct Label {
    Kind kind = Kind::Small;
    QString recordNo;    // production record key: barcode data
    QString pumbun;      // control number
    QString culhaPumbun; // part (shipping part number)
    QString productName;
    QString deliveryLot; // its first 7 characters are printed
    QString packQty;     // quantity per box, as the grid shows it
    int count = 1;       // labels to print
};

// The label's pieces in sending order, one write each.
QStringList pieces(const Label &label);

// A text in the code page the label printer is fed with (see the README).
QByteArray encode(const QString &text);
// The characters of `text` that code page lacks (they would reach the printer as "?"); empty
// when every character has its place.
QString unencodable(const QString &text);

// deploy.ini's LABEL_PORT, else the printer's usual port ("COM9" on Windows, /dev/ttyS8 here).
QString portName();

enum class SendResult { Sent, OpenFailed, WriteFailed };
// Opens the port (9600 baud, 8 data bits, no parity, 1 stop bit, no flow control), writes every
// piece, and closes it again on every path.
SendResult send(const QString &port, const QStringList &pieces, QString *error = nullptr);

// One print of the production report, from what its grid row holds.
struct Request {
    Kind kind = Kind::Small;
    QString countText; // the count cell
    QString productCode;
    QString packQty;
    QString recordNo;
};
enum class Outcome {
    Printed,
    CountZero,      // refused: the count is 0
    CountInvalid,   // refused: not a whole number of at most eight digits
    ProductMissing, // the product has no master row: nothing sent
    Unencodable,    // a text of the label holds characters the printer's code page lacks: nothing sent
    ReadFailed,     // the product or the record could not be read
    OpenFailed,     // the port could not be opened
    WriteFailed,    // a piece could not be written (the port was open)
};
// Checks the count, reads the product and the record's lot, builds the label and sends it.
// `location` is the error location of the reads; `badText` receives the text refused as
// Unencodable.
Outcome print(const Request &request, const QString &location, const QString &port, QString *badText = nullptr);

// The kind's refusal for a count of 0, and for a count that is no whole number from 1 to
// 99999999.
QString zeroCountMessage(Kind kind);
QString invalidCountMessage(Kind kind);
// The refusal of `typed` as the kind's count where it is typed: the value beside the counts the
// cell takes (0 stays possible there; the print refuses it).
QString typedCountNotice(Kind kind, const QString &typed);
// The refusal of a label whose `text` the printer's code page cannot carry.
QString unencodableMessage(const QString &text);

} // namespace BoxLabel
