/*
 * Checks scanned lot barcodes against stock ledgers. splitBarcode cuts the scan into lot and
 * product. scan() looks the lot up in the ledger chosen by product kind, counting only lots with
 * positive stock up to a date, and classifies the result. listStatement lists a product's stocked
 * lots, and duplicateRow finds a lot already on the grid. fifoLot uses two queries to find an
 * older lot of the product that still has stock, returning "0" when there is none. scan() reads
 * through the shared gAdoRs and closes it before returning.
 */
#include "production/LotSelect.h"

#include "foundation/ModDB.h"

namespace LotSelect {

namespace {

const QString kFinished = QStringLiteral("완제품");
const QString kAgain = QStringLiteral("\r\n다시확인하세요.");

// Stock of a lot group: each sum rounded to two places (both engines round the same way, and a
// large sum never overflows a fixed-width cast). The finished-goods ledger spells its quantity in
// column IPGO_SU.
QString stock(const QString &ledger)
{
    // %1 is only ever one of these two fixed column names; any ledger other than P_PRODUCT_STORE
    // uses ipgo_su.
    const QString in = ledger == QLatin1String("P_PRODUCT_STORE") ? QStringLiteral("IPGO_SU")
                                                                  : QStringLiteral("ipgo_su");
    return QStringLiteral("ROUND(SUM(COALESCE(S.%1, 0)), 2) - ROUND(SUM(COALESCE(S.culgo_su, 0)), 2)").arg(in);
}

// The per-lot sums of one product up to a date, lot "0" left out. The product is named inside
// the sums so the ledger is searched through its (product, lot) index.
void lotSums(SqlStatement &st, const QString &ledger, const QString &productCode, const QString &today)
{
    // This join is aliased B and matches A.product_code, so the caller must already have written
    // the FROM line for A. Each line carries the values for its own placeholders.
    st.line(QStringLiteral("  LEFT JOIN (SELECT S.PRODUCT_CODE, S.lot_no, ") + stock(ledger)
            + QStringLiteral(" AS stock"));
    st.line(QStringLiteral("               FROM ") + ledger + QStringLiteral(" S"));
    st.line(QStringLiteral("              WHERE S.PRODUCT_CODE = ? AND S.REG_DATE <= ? AND S.lot_no <> '0'"),
            {Db::bindText(productCode), Db::bindText(today)});
    // The outer WHERE requires B.lot_no, so a product with no stocked lot yields no rows despite
    // the LEFT JOIN.
    st.line(QStringLiteral("              GROUP BY S.PRODUCT_CODE, S.lot_no) B ON B.PRODUCT_CODE = A.product_code"));
}

} // namespace

Barcode splitBarcode(const QString &boxText)
{
    Barcode b;
    b.text = boxText;
    // Every '*' is removed before splitting.
    b.text.remove(QLatin1Char('*'));
    // The split is at the last "$", so "A$B$C" gives lot "A$B" and product "C". Without a "$", lot
    // and product stay empty.
    const qsizetype at = b.text.lastIndexOf(QLatin1Char('$'));
    if (at >= 0) {
        b.hasSplit = true;
        b.lot = b.text.left(at);
        b.product = b.text.mid(at + 1);
    }
    return b;
}

// Only the exact kFinished text selects the finished-goods ledger; any other kind, including
// empty, uses the in-process ledger.
Ledger ledgerFor(const QString &productKind) { return productKind == kFinished ? Ledger::Finished : Ledger::InProcess; }

// The list always reads the in-process ledger, whatever the product kind.
SqlStatement listStatement(const QString &productCode, const QString &today)
{
    SqlStatement st;
    st.line(QStringLiteral("SELECT A.product_code, A.pumbun, B.lot_no, B.stock"));
    st.line(QStringLiteral("  FROM B_PRODUCT_MASTER A"));
    lotSums(st, QStringLiteral("S_PRODUCT_STORE"), productCode, today);
    st.line(QStringLiteral(" WHERE A.use_yn = 1 AND A.product_code = ?"), {Db::bindText(productCode)});
    st.line(QStringLiteral("   AND B.lot_no IS NOT NULL AND B.stock > 0"));
    st.line(QStringLiteral(" ORDER BY B.lot_no"));
    return st;
}

SqlStatement lookupStatement(Ledger ledger, const QString &productCode, const QString &lot, const QString &today)
{
    // One of two fixed ledger names; nothing from the scan reaches the text.
    const QString table = ledger == Ledger::Finished ? QStringLiteral("P_PRODUCT_STORE")
                                                     : QStringLiteral("S_PRODUCT_STORE");
    SqlStatement st;
    st.line(QStringLiteral("SELECT A.product_code, A.pumbun, B.lot_no, B.stock"));
    st.line(QStringLiteral("  FROM B_PRODUCT_MASTER A"));
    lotSums(st, table, productCode, today);
    // Receipts joined once per product and lot: several deliveries of one lot add no rows.
    st.line(QStringLiteral("  LEFT JOIN (SELECT DISTINCT M.product_code, M.lot_no FROM M_MATERIAL_IPHA M"));
    st.line(QStringLiteral("              WHERE M.product_code = ? AND M.lot_no = ?) C"),
            {Db::bindText(productCode), Db::bindText(lot)});
    st.line(QStringLiteral("         ON C.product_code = A.product_code AND C.lot_no = B.lot_no"));
    st.line(QStringLiteral(" WHERE A.use_yn = 1 AND A.product_code = ?"), {Db::bindText(productCode)});
    // The lot is restricted both here and in join C, so at most the scanned lot of lotProduct is
    // returned.
    st.line(QStringLiteral("   AND B.lot_no IS NOT NULL AND B.stock > 0 AND B.lot_no = ?"), {Db::bindText(lot)});
    st.line(QStringLiteral(" ORDER BY B.lot_no"));
    return st;
}

Scan scan(const QString &boxText, const QString &lotProduct, const QString &productKind, const QString &today)
{
    Scan s;
    const Barcode b = splitBarcode(boxText);
    // An empty scan, after removing '*' and trimming, returns with no lookup.
    if (b.text.trimmed().isEmpty()) return s; // Empty
    s.lot = b.lot;
    s.product = b.product;
    // Without a "$" there is no lot part to look up.
    if (!b.hasSplit) {
        s.kind = Scan::NotFound;
        return s;
    }
    // The lookup uses lotProduct, the product the screen expects, not the product part of the
    // barcode; that part is only compared afterwards.
    if (!gfOPEN_RS(lookupStatement(ledgerFor(productKind), lotProduct, b.lot, today), false)) {
        s.kind = Scan::Failed;
        return s;
    }
    bool found = false;
    // The loop keeps the stock of the last row read.
    for (; !gAdoRs.eof(); gAdoRs.moveNext()) {
        found = true;
        s.stock = gAdoRs.field(3).toDouble();
    }
    gAdoRs.close();
    if (!found)
        s.kind = Scan::NotFound;
    else if (b.product != lotProduct)
        s.kind = Scan::OtherProduct;
    else
        s.kind = Scan::Found;
    return s;
}

QString emptyNotice() { return QStringLiteral("바코드를 입력하세요."); }
QString notFoundNotice() { return QStringLiteral("해당 LOT 가 없습니다.") + kAgain; }
QString otherProductNotice() { return QStringLiteral("해당제품의 LOT가 아닙니다.") + kAgain; }
QString duplicateNotice() { return QStringLiteral("이미 등록 된 LOT 입니다.") + kAgain; }

int duplicateRow(const GridLots &rows, const QString &product, const QString &lot)
{
    // Returns the 1-based grid row of the first match, e.g. a match at index 2 gives 3, and 0 when
    // none matches.
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].first == product && rows[i].second == lot) return i + 1;
    return 0;
}

SqlStatement fifoFirstStatement(const QString &product, const QString &lot)
{
    SqlStatement st;
    // The two MINs are taken independently, so the earliest date and the smallest idx may come
    // from different ledger rows.
    st.line(QStringLiteral("SELECT MIN(S.REG_DATE), MIN(S.idx) FROM S_PRODUCT_STORE S"));
    st.line(QStringLiteral(" WHERE S.PRODUCT_CODE = ? AND S.lot_no = ?"), {Db::bindText(product), Db::bindText(lot)});
    return st;
}

SqlStatement fifoSecondStatement(const QString &product, const QString &workDate, const QVariant &firstDate,
                                 const QVariant &firstIdx)
{
    SqlStatement st;
    st.line(QStringLiteral("SELECT S.lot_no FROM S_PRODUCT_STORE S"));
    st.line(QStringLiteral(" WHERE S.PRODUCT_CODE = ? AND S.REG_DATE <= ?"),
            {Db::bindText(product), Db::bindText(workDate)});
    st.line(QStringLiteral(" GROUP BY S.PRODUCT_CODE, S.lot_no"));
    // The second branch keeps lots with positive stock whose earliest date is not later than the
    // scanned lot's, and whose smallest idx is below it. The scanned lot itself fails the strict
    // idx test.
    st.line(QStringLiteral("HAVING (") + stock(QStringLiteral("S_PRODUCT_STORE"))
            + QStringLiteral(" = 0 AND S.lot_no IS NULL)"));
    st.line(QStringLiteral("    OR (") + stock(QStringLiteral("S_PRODUCT_STORE"))
                + QStringLiteral(" > 0 AND MIN(S.REG_DATE) <= ? AND MIN(S.idx) < ?)"),
            {firstDate, firstIdx});
    // Oldest lots come first, by earliest date and then smallest idx.
    st.line(QStringLiteral(" ORDER BY MIN(S.REG_DATE), MIN(S.idx)"));
    return st;
}

QString fifoLot(const QString &product, const QString &lot, const QString &workDate, const QString &location)
{
    bool ok = false;
    const QVariantList first = gfGET_ROW(fifoFirstStatement(product, lot), gAdoCn, QString(), &ok);
    // A lot without any ledger row has nothing to compare with.
    if (!ok || first.size() < 2 || first[0].isNull() || first[1].isNull() || first[0].toString().isEmpty())
        return QStringLiteral("0");
    const QVariant v = gfGET_VALUE(fifoSecondStatement(product, workDate, first[0], first[1]), gAdoCn, location, &ok);
    const QString found = ok ? v.toString() : QString();
    // "0" stands for no earlier lot. A failed read or an empty value, such as the NULL lot
    // admitted by the first HAVING branch, also gives "0".
    return found.isEmpty() ? QStringLiteral("0") : found;
}

} // namespace LotSelect
