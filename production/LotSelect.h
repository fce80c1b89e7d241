#pragma once
// The lot picker without its widgets: the lot barcode, the list of a component's lots in stock,
// the barcode look-up, the duplicate check against the running-job grid and the first-in-first-out
// check. The picker form calls these and shows the result.
#include "foundation/ModBas.h"

#include <QPair>
#include <QString>
#include <QVector>

namespace LotSelect {

// A scanned or typed lot barcode: lot number, "$", product code; every "*" is dropped first and
// the text is split at its last "$" (a lot number may itself hold "$").
struct Barcode {
    QString text;          // the barcode without its "*"
    QString lot;           // everything before the last "$"
    QString product;       // everything after it
    bool hasSplit = false; // the text holds a "$"
};
Barcode splitBarcode(const QString &boxText);

// Which ledger the barcode look-up reads: finished goods for the kind "완제품", else in-process.
enum class Ledger { InProcess, Finished };
Ledger ledgerFor(const QString &productKind);

// The lots of `productCode` in stock on `today` ("yyyy-mm-dd"), from the in-process ledger:
// product code, part number, lot number, stock; ordered by lot number.
SqlStatement listStatement(const QString &productCode, const QString &today);

// The same list narrowed to one lot number, from the given ledger, with the material receipts of
// that lot joined.
SqlStatement lookupStatement(Ledger ledger, const QString &productCode, const QString &lot, const QString &today);

// What a barcode scan came to.
struct Scan {
    enum Kind {
        Empty,        // nothing but "*" or blanks: "바코드를 입력하세요."
        NotFound,     // no lot part, or no stock of the handed-in product under that lot
        OtherProduct, // in stock, but the barcode names another product
        Found,
        Failed, // the look-up could not run (reported by the database layer)
    };
    Kind kind = Empty;
    QString lot;
    QString product;
    double stock = 0;
};
// Looks the box's text up for the handed-in product. `location` is where errors are reported.
Scan scan(const QString &boxText, const QString &lotProduct, const QString &productKind, const QString &today);

// Notices of the picker.
QString emptyNotice();        // "바코드를 입력하세요."
QString notFoundNotice();     // "해당 LOT 가 없습니다." CR LF "다시확인하세요."
QString otherProductNotice(); // "해당제품의 LOT가 아닙니다." CR LF "다시확인하세요."
QString duplicateNotice();    // "이미 등록 된 LOT 입니다." CR LF "다시확인하세요."

// Product code and lot number of every running-job grid row, top to bottom.
using GridLots = QVector<QPair<QString, QString>>;
// 1-based row already holding that product and lot exactly; 0 when none does.
int duplicateRow(const GridLots &rows, const QString &product, const QString &lot);

// First-in-first-out check: the lot of the product that should be used before `lot` on the work
// date ("yyyy-mm-dd"); "0" when there is none or the lot has no ledger row at all.
QString fifoLot(const QString &product, const QString &lot, const QString &workDate, const QString &location);
// The two reads of fifoLot, for tests of their texts.
SqlStatement fifoFirstStatement(const QString &product, const QString &lot);
SqlStatement fifoSecondStatement(const QString &product, const QString &workDate, const QVariant &firstDate,
                                 const QVariant &firstIdx);

} // namespace LotSelect
