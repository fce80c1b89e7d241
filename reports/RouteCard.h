#pragma once
// The route card (부품식별표) of a production record without widgets: its fields, the print
// buffer written and read back in one transaction, and the card drawn twice on a landscape page.
#include <QRectF>
#include <QString>

class QPainter;
class QPrinter;

namespace RouteCard {

// What the production report's active row gives the card.
struct Source {
    QString processName;  // 공정명
    QString carName;      // 차종명
    QString goodQty;      // 양품수량, as the grid shows it
    QString endDate;      // 종료날짜, "yyyy-mm-dd" or empty
    QString productCode;  // product_code
    QString pumbun;       // 품번
    QString productName;  // 품명
    QString employeeName; // 성명
    QString recordKey;    // 생산실적순번
};

// One buffer row as S_DATAREPORT1 holds it: the left copy, then the right copy.
struct Card {
    QString processName, carName, carName3, qty, paletteEa, jakupDate, productCode, pumbun, productName, lotNo, barCode,
        employeeName, bigo, opSeqSub;
    QString processName2, carName2, qty2, paletteEa2, jakupDate2, productCode2, pumbun2, productName2, lotNo2, barCode2,
        employeeName2, bigo2, opSeqSub2;
};

// "yyyy년 mm월 dd일 " from "yyyy-mm-dd"; an empty date leaves the unit words and their blanks.
QString cardDate(const QString &endDate);

// The card's row for a source and the record's lot (both copies filled alike).
Card fields(const Source &source, const QString &lotNo);

enum class Outcome {
    Ready,        // the card was written and read back
    NotCompleted, // no such record, or its quantity is empty
    NoLot,        // the record has no lot
    WriteFailed,  // the buffer could not be written: nothing is printed
};

// Reads the record, then in one transaction under the buffer's lock empties the buffer, writes
// the card's row, its right copy, and reads it back into `card`. `location` is the error location.
Outcome prepare(const Source &source, const QString &location, Card *card);

// The ruled lines of a copy under its title: vehicle, part, quantity, date, lot, worker, delivery place.
inline constexpr int kLines = 7;

// Where one copy's texts go, in the units of the copy's rectangle.
struct CopyLayout {
    QRectF title, company;                 // the title row: 부품식별표, then the company
    QRectF caption[kLines], value[kLines]; // the ruled lines' caption and value cells
    QRectF car3;                           // the vehicle line's bare model, right of its value
    QRectF stamp;                          // the inspection stamp: 검 above 사
    QRectF bars, barText;                  // the barcode and its text below it
    QRectF record;                         // the record key
};

// The left (0) or right (1) copy's rectangle inside `page`.
QRectF copyRect(const QRectF &page, int copy);
CopyLayout copyLayout(const QRectF &copy);

// Draws the card twice side by side inside `page` (device units of the painter).
void draw(QPainter &painter, const QRectF &page, const Card &card);

// A landscape page for the card.
void setupPrinter(QPrinter &printer);

// Draws the card on a landscape PDF page in `file`; false when the file cannot be written.
bool renderPdf(const Card &card, const QString &file);

} // namespace RouteCard
