/*
 * Builds the route card of one production record and draws it. prepare checks the record's
 * quantity and lot, then in one locked transaction rewrites the shared S_DATAREPORT1 buffer with
 * the card from fields and reads the row back, so what is printed is what the buffer holds. draw
 * splits the page into two copies with copyRect, lays each out with copyLayout and fills it in
 * drawCopy. renderPdf and setupPrinter put that drawing on a landscape page with 10 mm margins.
 */
#include "reports/RouteCard.h"

#include "foundation/ModDB.h"
#include "production/Code39.h"
#include "production/PageText.h"
#include "ui/FormRuntime.h"
#include "ui/PagePdf.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace RouteCard {

namespace {

// The buffer every terminal shares; its lock keeps one terminal's card from another's.
const QString kBufferLock = QStringLiteral("S_DATAREPORT1");
// Printed both in the title row and as the delivery-place value of the last ruled line.
const QString kCompany = QStringLiteral("(주)ZAV");

// Null columns come back as empty text, so later checks only need isEmpty.
QString t(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// The form font's face in points: on a page the size follows the printer's resolution.
QFont pageFont(const QString &name, double points, bool bold)
{
    QFont f = formFont(name, points, bold);
    f.setPointSizeF(points);
    return f;
}

// Text in a cell, shrunk to fit its width.
void cellText(QPainter &p, const QRectF &r, const QString &text, const QFont &base,
              Qt::Alignment align = Qt::AlignVCenter | Qt::AlignLeft)
{
    // The cell height is passed on as well, so text is sized from each cell's own height.
    PageText::draw(p, r, text, base, r.height() * 0.15, align);
}

// Index runs from 0 to kLines - 1, in the same order as the values array in drawCopy.
const QString &lineCaption(int i)
{
    static const QString captions[kLines] = {
        QStringLiteral("차 종"),  QStringLiteral("품 번"),  QStringLiteral("수량"),    QStringLiteral("생산일자"),
        QStringLiteral("LOT_NO"), QStringLiteral("작업자"), QStringLiteral("납품장소")};
    return captions[i];
}

// The texts printed on one copy; draw fills one of these from each half of the Card.
struct Copy {
    QString car, car3, qty, date, pumbun, lot, worker, barCode, record;
};

// Every size here comes from the copy rectangle `c`, so a copy scales with whatever page or device
// it is drawn on.
void drawCopy(QPainter &p, const QRectF &c, const Copy &v)
{
    const QFont gulim = pageFont(QStringLiteral("굴림"), 16, true);
    const QFont arial = pageFont(QStringLiteral("Arial"), 14, false);
    const QFont title = pageFont(QStringLiteral("굴림"), 28, true);
    const CopyLayout l = copyLayout(c);

    QPen rule(Qt::black);
    // Rule width follows the copy's width: a copy 480 units wide gets 1.2-unit lines.
    rule.setWidthF(c.width() / 400.0);
    p.setPen(rule);
    p.setBrush(Qt::NoBrush);
    p.drawRect(c);

    cellText(p, l.title, QStringLiteral("부품식별표"), title);
    cellText(p, l.company, QStringLiteral("  ") + kCompany, gulim);

    const QString values[] = {v.car, v.pumbun, v.qty, v.date, v.lot, v.worker, kCompany};
    for (int i = 0; i < kLines; ++i) {
        // value[0] was cut short at the split in copyLayout, so on the vehicle line the car3 cell
        // is added back to run the top rule across the full width; on the other lines the second
        // union changes nothing.
        const QRectF line = l.caption[i].united(l.value[i]).united(i == 0 ? l.car3 : l.value[i]);
        p.drawLine(line.topLeft(), line.topRight());
        // The vertical rule between a line's caption cell and its value cell.
        p.drawLine(l.value[i].topLeft(), l.value[i].bottomLeft());
        cellText(p, l.caption[i], lineCaption(i), gulim, Qt::AlignCenter);
        cellText(p, l.value[i], values[i], gulim);
        if (i == 0) {
            // The vehicle line holds the model with its suffix and the bare model.
            p.drawLine(l.car3.topLeft(), l.car3.bottomLeft());
            cellText(p, l.car3, v.car3, gulim);
        }
    }
    // The rule under the last ruled line, which is also the top of the barcode row.
    const double barTop = l.caption[kLines - 1].bottom();
    p.drawLine(QPointF(c.left(), barTop), QPointF(c.right(), barTop));

    // Barcode with its text, and the inspection stamp beside it.
    p.drawRect(l.stamp);
    const QRectF stampTop(l.stamp.left(), l.stamp.top(), l.stamp.width(), l.stamp.height() / 2);
    cellText(p, stampTop, QStringLiteral("검"), gulim, Qt::AlignCenter);
    cellText(p, stampTop.translated(0, stampTop.height()), QStringLiteral("사"), gulim, Qt::AlignCenter);
    QString data = v.barCode;
    // fields() wraps the record key in asterisks. The bars get the key without them, while the
    // text under the bars keeps them; a text of fewer than two characters, or one not wrapped on
    // both ends, is drawn as it stands.
    if (data.size() >= 2 && data.startsWith(QLatin1Char('*')) && data.endsWith(QLatin1Char('*')))
        data = data.mid(1, data.size() - 2);
    Code39::draw(p, l.bars, data);
    // The pen is set again after Code39::draw, so the text and the record rule are drawn with the
    // card's own pen.
    p.setPen(rule);
    cellText(p, l.barText, v.barCode, arial, Qt::AlignCenter);
    p.drawLine(l.record.topLeft(), l.record.topRight());
    cellText(p, l.record, v.record, arial, Qt::AlignCenter);
}

} // namespace

// Takes fixed positions: 0-3 for the year, 5-6 for the month and 8-9 for the day, with no check of
// the separators. A string that is too short gives empty pieces, and the unit words stay.
QString cardDate(const QString &e)
{
    return e.mid(0, 4) + QStringLiteral("년 ") + e.mid(5, 2) + QStringLiteral("월 ") + e.mid(8, 2)
           + QStringLiteral("일 ");
}

// The right copy is filled with the same values as the left one. Both quantity fields come from
// the grid's good quantity. The vehicle text gets a " - CAR" suffix, while carName3 keeps the bare
// model. The record key is used as barcode data, in asterisks, and as the record line.
Card fields(const Source &s, const QString &lotNo)
{
    Card c;
    c.processName = c.processName2 = s.processName;
    c.carName = c.carName2 = s.carName + QStringLiteral(" - CAR");
    c.carName3 = s.carName;
    c.qty = c.qty2 = s.goodQty;
    c.paletteEa = c.paletteEa2 = s.goodQty;
    c.jakupDate = c.jakupDate2 = cardDate(s.endDate);
    c.productCode = c.productCode2 = s.productCode;
    c.pumbun = c.pumbun2 = s.pumbun;
    c.productName = c.productName2 = s.productName;
    c.lotNo = c.lotNo2 = lotNo;
    c.barCode = c.barCode2 = QStringLiteral("*") + s.recordKey + QStringLiteral("*");
    c.employeeName = c.employeeName2 = s.employeeName;
    // The report grid has no remark column; the card prints none.
    c.bigo = c.bigo2 = QString();
    c.opSeqSub = c.opSeqSub2 = s.recordKey;
    return c;
}

Outcome prepare(const Source &s, const QString &location, Card *out)
{
    // The same bound key is used by both reads of P_SANGSAN_MASTER.
    const QString key = Db::bindText(s.recordKey);
    const QVariant qty = gfGET_VALUE(
        SqlStatement(QStringLiteral("SELECT Qty FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"), {key}), gAdoCn, location);
    // A missing record and a record with an empty Qty are treated alike, as not completed.
    if (t(qty).isEmpty()) return Outcome::NotCompleted;

    QVariant lot;
    if (gfEXISTS(SqlStatement(QStringLiteral("SELECT lot_no FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"), {key}),
                 gAdoCn, false, location))
        lot = gAdoRs.field(0);
    // The shared result set is closed whether or not a row was found, so it is not left open for
    // the next reader.
    if (gAdoRs.isOpen()) gAdoRs.close();
    // Only a null lot stops here; an empty but non-null lot_no still goes on to write the card.
    if (lot.isNull()) return Outcome::NoLot;

    const Card c = fields(s, lot.toString());
    const auto b = [](const QString &v) { return QVariant(Db::bindText(v)); };
    // The buffer holds a single row under this key. The INSERT creates it, the UPDATE adds the
    // right copy to it, and the check below requires that exactly that one row was changed.
    const QString idx = QStringLiteral("1");
    Card read;
    // Any false return from the lambda makes runTransaction report failure, which becomes
    // WriteFailed. Nothing is written to `out` in that case.
    const bool ok = Db::runTransaction(gAdoCn, location, [&](DbTxn &txn) {
        // Taking the lock first means no other terminal can delete or overwrite the row between
        // this card's write and its read-back.
        if (!txn.lock(kBufferLock)) return false;
        // Only this card may be in the buffer when it is read back.
        if (!txn.exec(SqlStatement(QStringLiteral("DELETE FROM S_DATAREPORT1")))) return false;
        SqlStatement ins;
        ins.line(QStringLiteral("INSERT INTO S_DATAREPORT1 (idx, Process_name, Car_Name, Car_Name3, Qty, Palette_ea,"));
        ins.line(QStringLiteral("       Jakup_Date, Product_code, Pumbun, Product_name, Lot_no, BarCode, "
                                "employee_name, Bigo, op_seq_sub)"));
        ins.line(QStringLiteral("VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {idx, b(c.processName), b(c.carName), b(c.carName3), b(c.qty), b(c.paletteEa), b(c.jakupDate),
                  b(c.productCode), b(c.pumbun), b(c.productName), b(c.lotNo), b(c.barCode), b(c.employeeName),
                  b(c.bigo), b(c.opSeqSub)});
        if (!txn.exec(ins)) return false;
        SqlStatement upd;
        upd.line(
            QStringLiteral("UPDATE S_DATAREPORT1 SET Process_name2 = ?, Car_Name2 = ?, Qty2 = ?, Palette_ea2 = ?,"),
            {b(c.processName2), b(c.carName2), b(c.qty2), b(c.paletteEa2)});
        upd.line(
            QStringLiteral("       Jakup_Date2 = ?, Product_code2 = ?, Pumbun2 = ?, Product_name2 = ?, Lot_no2 = ?,"),
            {b(c.jakupDate2), b(c.productCode2), b(c.pumbun2), b(c.productName2), b(c.lotNo2)});
        upd.line(QStringLiteral("       BarCode2 = ?, employee_name2 = ?, Bigo2 = ?, op_seq_sub2 = ?"),
                 {b(c.barCode2), b(c.employeeName2), b(c.bigo2), b(c.opSeqSub2)});
        upd.line(QStringLiteral("WHERE idx = ?"), {idx});
        int rows = 0;
        // The right copy's columns are written by an UPDATE of the row just inserted; a count
        // other than 1 fails the whole transaction.
        if (!txn.exec(upd, &rows) || rows != 1) return false;

        QVector<QVariantList> back;
        SqlStatement sel;
        sel.line(QStringLiteral(
            "SELECT Process_name, Car_Name, Car_Name3, Qty, Palette_ea, Jakup_Date, Product_code, Pumbun,"));
        sel.line(QStringLiteral("       Product_name, Lot_no, BarCode, employee_name, Bigo, op_seq_sub,"));
        sel.line(
            QStringLiteral("       Process_name2, Car_Name2, Qty2, Palette_ea2, Jakup_Date2, Product_code2, Pumbun2,"));
        sel.line(QStringLiteral("       Product_name2, Lot_no2, BarCode2, employee_name2, Bigo2, op_seq_sub2"));
        sel.line(QStringLiteral("FROM S_DATAREPORT1"));
        // The SELECT names 27 columns: 14 of the left copy and 13 of the right, since the right
        // copy has no Car_Name3. Any other row or column count is treated as a failed write.
        if (!txn.rows(sel, back) || back.size() != 1 || back.first().size() != 27) return false;
        const QVariantList &v = back.first();
        // The targets follow the SELECT's column order one for one; changing either list without
        // the other would put values in the wrong fields.
        QString *dst[] = {&read.processName,   &read.carName,      &read.carName3,     &read.qty,
                          &read.paletteEa,     &read.jakupDate,    &read.productCode,  &read.pumbun,
                          &read.productName,   &read.lotNo,        &read.barCode,      &read.employeeName,
                          &read.bigo,          &read.opSeqSub,     &read.processName2, &read.carName2,
                          &read.qty2,          &read.paletteEa2,   &read.jakupDate2,   &read.productCode2,
                          &read.pumbun2,       &read.productName2, &read.lotNo2,       &read.barCode2,
                          &read.employeeName2, &read.bigo2,        &read.opSeqSub2};
        for (int i = 0; i < 27; ++i) *dst[i] = t(v.at(i));
        return true;
    });
    if (!ok) return Outcome::WriteFailed;
    // A null `out` is allowed; the caller then gets only the outcome.
    if (out) *out = read;
    return Outcome::Ready;
}

QRectF copyRect(const QRectF &page, int copy)
{
    // The gap is 4% of the page width. A page 1000 units wide gives a 40-unit gap and two copies
    // 480 wide, at 0 and at 520. Any `copy` other than 0 gives the right copy.
    const double gap = page.width() * 0.04;
    const double w = (page.width() - gap) / 2;
    return QRectF(page.left() + (copy == 0 ? 0 : w + gap), page.top(), w, page.height());
}

CopyLayout copyLayout(const QRectF &c)
{
    // Row heights in shares of the card: title, seven ruled lines, barcode, record.
    const double shares[] = {1.6, 1, 1, 1, 1, 1, 1, 1, 2.2, 0.9};
    // The shares sum to 11.7. A copy 1170 units high gets a unit of 100: a title row of 160, seven
    // lines of 100, a barcode row of 220 and a record row of 90.
    double total = 0;
    for (double s : shares) total += s;
    const double unit = c.height() / total;
    const double capW = c.width() * 0.24;
    CopyLayout l;
    double y = c.top();
    // Each call hands out the next row down and moves `y`, so rows must be taken in order 0 to 9.
    auto row = [&](int i) {
        const QRectF r(c.left(), y, c.width(), shares[i] * unit);
        y += r.height();
        return r;
    };
    QRectF r = row(0);
    const double titleEnd = r.left() + r.width() * 0.58;
    // The title takes the first 58% of the title row and the company the rest, each inset 0.3 unit
    // from the outer edge.
    l.title = QRectF(QPointF(r.left() + unit * 0.3, r.top()), QPointF(titleEnd, r.bottom()));
    l.company = QRectF(QPointF(titleEnd, r.top()), QPointF(r.right() - unit * 0.3, r.bottom()));
    for (int i = 0; i < kLines; ++i) {
        r = row(i + 1);
        l.caption[i] = QRectF(r.left(), r.top(), capW, r.height());
        l.value[i] = QRectF(QPointF(r.left() + capW, r.top()), r.bottomRight());
    }
    // The vehicle line splits its value cell: the model with its suffix, then the bare model.
    const double split = l.value[0].left() + l.value[0].width() * 0.6;
    l.car3 = QRectF(QPointF(split, l.value[0].top()), l.value[0].bottomRight());
    l.value[0].setRight(split);
    r = row(8);
    // The stamp is a square 0.8 of the barcode row's height, centred vertically and set 0.3 unit
    // in from the right edge.
    const double stampW = r.height() * 0.8;
    l.stamp = QRectF(r.right() - stampW - unit * 0.3, r.top() + (r.height() - stampW) / 2, stampW, stampW);
    // The bars stop 0.4 unit short of the stamp and take the top 60% of the row, below a 0.2-unit
    // inset. barText fills the row from the bottom of the bars down.
    l.bars = QRectF(r.left() + unit * 0.4, r.top() + unit * 0.2, l.stamp.left() - r.left() - unit * 0.8,
                    r.height() * 0.6);
    l.barText = QRectF(QPointF(l.bars.left(), l.bars.bottom()), QPointF(l.bars.right(), r.bottom()));
    l.record = row(9);
    return l;
}

void draw(QPainter &p, const QRectF &page, const Card &c)
{
    const Copy left{c.carName, c.carName3,     c.paletteEa, c.jakupDate, c.pumbun,
                    c.lotNo,   c.employeeName, c.barCode,   c.opSeqSub};
    // The right copy shows the bare model from the left copy's column, as the left does.
    const Copy right{c.carName2, c.carName3,      c.paletteEa2, c.jakupDate2, c.pumbun2,
                     c.lotNo2,   c.employeeName2, c.barCode2,   c.opSeqSub2};
    // save/restore hands the painter back as it came. Antialiasing is off only for the card's
    // drawing.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    drawCopy(p, copyRect(page, 0), left);
    drawCopy(p, copyRect(page, 1), right);
    p.restore();
}

void setupPrinter(QPrinter &printer)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

bool renderPdf(const Card &card, const QString &file)
{
    // The false return of PagePdf::render is passed through unchanged. The card is captured by
    // reference and used only while render runs.
    return PagePdf::render(file, setupPrinter, [&](QPainter &p, const QRectF &page) { draw(p, page, card); });
}

} // namespace RouteCard
