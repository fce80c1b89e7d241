/*
 * Runs a lot picker over the generic Picker dialog: the constructor restyles the single barcode
 * search row, adds a hidden kind label and centres the dialog on the board. The opener calls
 * lsProductCode before showing it, and the first show lists that product's lots in stock for
 * today. A lot is chosen either by confirming a grid row or by pressing Enter on a scanned
 * barcode. Both paths check the day-report grid for the same product and lot, and write the lot
 * and its stock into the target row unless a duplicate was found.
 */
#include "production/frm_S_lot_select.h"

#include "foundation/Clock.h"
#include "production/frm_S_dayReport.h"
#include "production/LotSelect.h"
#include "ui/clsSpread.h"
#include "ui/fpSpread.h"
#include "ui/frm_MSG_001.h"
#include "ui/InputMethod.h"
#include "ui/Palette.h"

#include <QKeyEvent>

namespace {

const QString kLot = QStringLiteral("LOT NO");
const QString kLotStock = QStringLiteral("LOT재고");

// All positions are in twips: one search row (caption and barcode box), the query button, the
// grid, and the save and close buttons along the bottom.
PickerLayout lotLayout()
{
    PickerLayout l;
    l.name = QStringLiteral("frm_S_lot_select");
    l.formTwips = QSize(11550, 10215);
    l.searches = {{QStringLiteral("lblBarCodeCaption"), QStringLiteral("바코드 입력"), QStringLiteral("txtBar_Code"),
                   QRect(240, 240, 3000, 840), QRect(3360, 240, 7950, 840)}};
    l.queryTwips = QRect(120, 1320, 2400, 1080);
    l.queryCaption = QStringLiteral("전체조회");
    l.gridTwips = QRect(120, 2520, 11310, 6180);
    l.saveTwips = QRect(6720, 8820, 2250, 1200);
    l.closeTwips = QRect(9180, 8820, 2250, 1200);
    l.back = Palette::DialogBlue;
    l.editPoints = 26.25;
    return l;
}

// Read on each call, so the listing and the scan use the date of the moment they run.
QString today() { return Clock::now().date().toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

frm_S_lot_select::frm_S_lot_select() : Picker(lotLayout())
{
    setWindowTitle(QStringLiteral("Form1"));
    // Index 0 is the only search row the layout defines.
    txtBar_Code = searchBox(0);
    btn_Query = cmd_query;
    btn_Query->setObjectName(QStringLiteral("btn_Query"));

    // The caption sits on a larger navy band; the box is yellow with its text to the right.
    QLabel *caption = captions.value(0);
    caption->setFont(formFont(QStringLiteral("맑은 고딕"), 18, true));
    // The navy band spans the grid's width and is lowered beneath its siblings, so the caption and
    // the yellow box stay visible on top of it.
    QLabel *band = newLabel(this, QStringLiteral("lblBarCodeBand"), QString(), twipsRect(120, 120, 11310, 1080));
    setBackColor(band, Palette::CaptionNavy);
    band->lower();
    txtBar_Code->setFont(formFont(QStringLiteral("굴림"), 26.25));
    txtBar_Code->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setBackColor(txtBar_Code, QColor(255, 255, 0));
    txtBar_Code->installEventFilter(this);

    // The label has no geometry and is never shown; its text, written by the opener, is passed to
    // every scan lookup.
    lblType = newLabel(this, QStringLiteral("lblType"), QString(), QRect());
    lblType->hide();

    Form_Load();

    centreInBoard(this); // the board's area is the terminal's screen
}

ColumnTable frm_S_lot_select::columns() const
{
    return {
        {.rowHeight = 40, .operationMode = SpreadMode::Row, .fontSize = 16, .fontBold = true, .userColAction = false},
        {
            {.header = QStringLiteral("품번코드"), .width = 15, .hidden = true},
            {.header = QStringLiteral("품번"), .width = 15},
            {.header = kLot, .width = 30},
            {.header = QStringLiteral("수량"),
             .width = 15,
             .kind = ColumnKind::Number,
             .align = ColumnAlign::Center,
             .decimals = 2},
        }};
}

SqlStatement frm_S_lot_select::listStatement() const { return LotSelect::listStatement(lvLotProduct, today()); }

void frm_S_lot_select::lsProductCode(const QString &argProductCode, const QString &argLot_no,
                                     const QString &argOpSeqSub, const QString &argEquipment_code, int argRow)
{
    lvLotProduct = argProductCode;
    lvLotNoIn = argLot_no;
    lvLotOpSeqSub = argOpSeqSub;
    lvLotEquip = argEquipment_code;
    m_targetRow = argRow;
    // For example, argRow 3 targets row 3, and argRow 0 takes the day-report grid's active row. If
    // the day report is not loaded, the target stays 0 and writeChoice writes nothing.
    if (m_targetRow <= 0 && frm_S_dayReport::exists()) m_targetRow = frm_S_dayReport::instance()->ss->activeRow();
}

void frm_S_lot_select::showEvent(QShowEvent *e)
{
    Picker::showEvent(e);
    // The list is of the product handed in before the showing.
    if (!m_listed) {
        m_listed = true;
        lsLotSSInit();
        lsLotQuery();
    }
    txtBar_Code->setFocus();
}

void frm_S_lot_select::lsLotDupCheck()
{
    // Cleared first, so an NG from an earlier check does not block a later choice.
    lvDupFlag.clear();
    if (!frm_S_dayReport::exists()) return;
    frm_S_dayReport *day = frm_S_dayReport::instance();
    LotSelect::GridLots rows;
    // Collects each day-report row's (제품코드, LOT NO) pair, rows 1 to maxRows, for the duplicate
    // search.
    for (int r = 1; r <= day->ss->maxRows(); ++r)
        rows << qMakePair(day->CS1->TextWithColID(QStringLiteral("제품코드"), r), day->CS1->TextWithColID(kLot, r));
    if (LotSelect::duplicateRow(rows, lvScanProduct, lvScanLot) > 0) {
        frm_MSG_001::showMessage(LotSelect::duplicateNotice());
        lvDupFlag = QStringLiteral("NG");
    }
}

QString frm_S_lot_select::lsFifoLot(const QString &productCode, const QString &lotNo)
{
    QString workDate;
    if (frm_S_dayReport::exists()) {
        workDate = frm_S_dayReport::instance()->lblJakupdate->text();
        // Only the first ten characters are parsed. A valid date is rewritten as yyyy-MM-dd, an
        // invalid one passes through as the raw caption, and without the day report the date stays
        // empty.
        const QDate d = QDate::fromString(workDate.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid()) workDate = d.toString(QStringLiteral("yyyy-MM-dd"));
    }
    return LotSelect::fifoLot(productCode, lotNo, workDate, windowTitle());
}

// The clicked row of the running-job grid gets the lot and its stock (as a number).
void frm_S_lot_select::writeChoice(const QVariant &stock)
{
    if (!frm_S_dayReport::exists()) return;
    frm_S_dayReport *day = frm_S_dayReport::instance();
    // A target row of 0 or beyond the grid's last row is ignored.
    if (m_targetRow < 1 || m_targetRow > day->ss->maxRows()) return;
    day->CS1->TextWithColID(kLot, m_targetRow, lvScanLot);
    day->CS1->ValueWithColID(kLotStock, m_targetRow, stock);
}

bool frm_S_lot_select::confirm(int row)
{
    // The scan state is cleared before the row test, so a call with no row leaves nothing behind
    // from earlier.
    lvScanProduct.clear();
    lvScanLot.clear();
    if (row < 1) return false;
    lvScanProduct = lvLotProduct;
    lvScanLot = CS1->TextWithColID(kLot, row);
    lsLotDupCheck();
    // Returns true for a duplicate too; only a row below 1 gives false. In that case nothing is
    // written.
    if (lvDupFlag == QLatin1String("NG")) return true;
    writeChoice(CS1->ValueWithColID(QStringLiteral("수량"), row));
    return true;
}

void frm_S_lot_select::txtBar_Code_KeyPress(int KeyAscii)
{
    gfIME_ENGLISH(txtBar_Code);
    // The scan state is cleared on every key, so it holds values only after the lookup that Enter
    // triggers.
    lvScanLot.clear();
    lvScanProduct.clear();
    if (KeyAscii != KeyCode::Return) return;

    const LotSelect::Scan s = LotSelect::scan(txtBar_Code->text(), lvLotProduct, lblType->text(), today());
    switch (s.kind) {
    case LotSelect::Scan::Empty: frm_MSG_001::showMessage(LotSelect::emptyNotice()); return;
    case LotSelect::Scan::Failed: return; // reported by the database layer
    case LotSelect::Scan::NotFound:
        frm_MSG_001::showMessage(LotSelect::notFoundNotice());
        txtBar_Code->clear();
        txtBar_Code->setFocus();
        return;
    // The other product's lot is kept in the scan state, but nothing is written and the dialog
    // stays open.
    case LotSelect::Scan::OtherProduct:
        lvScanLot = s.lot;
        lvScanProduct = s.product;
        frm_MSG_001::showMessage(LotSelect::otherProductNotice());
        return;
    case LotSelect::Scan::Found: break;
    }
    lvScanLot = s.lot;
    lvScanProduct = s.product;
    lvScanStock = s.stock;
    txtBar_Code->clear();
    lsLotDupCheck();
    // The picker closes after a found scan even when the duplicate check blocked the write.
    if (lvDupFlag != QLatin1String("NG")) writeChoice(lvScanStock);
    closePicker();
}

bool frm_S_lot_select::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtBar_Code && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Return and Enter both map to KeyCode::Return; any other key passes its first character's
        // code, or None when it has no text.
        txtBar_Code_KeyPress(enter ? int(KeyCode::Return)
                                   : (k->text().isEmpty() ? int(KeyCode::None) : int(k->text().at(0).unicode())));
        // Enter is consumed here so the box does not also act on it; other keys continue to the
        // base filter.
        if (enter) return true;
    }
    return Picker::eventFilter(o, e);
}
