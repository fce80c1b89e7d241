/*
 * Registration picker for one process and machine. The opener fills the hidden code fields. The
 * list comes from Registration::setupStatement on those codes. Confirming a row builds a
 * Registration::Order from the codes and the row's product, saves it, and shows the outcome's
 * notice. jakupLayout describes the whole layout once and hands it to Picker, which supplies the
 * search boxes, grid and buttons.
 */
#include "production/frm_S_Jakup.h"

#include "production/Registration.h"
#include "ui/clsSpread.h"
#include "ui/Palette.h"
#include "ui/ScreenChrome.h"

#include <QApplication>
#include <QPalette>

namespace {

PickerLayout jakupLayout()
{
    PickerLayout l;
    l.name = QStringLiteral("frm_S_Jakup");
    l.formTwips = QSize(18195, 15000);
    l.searches = {
        {QStringLiteral("Label1"), QStringLiteral("공 정 명"), QStringLiteral("txtprocess_name"),
         QRect(240, 240, 2400, 720), QRect(2760, 240, 5400, 720)},
        {QStringLiteral("Label2"), QStringLiteral("설 비 명"), QStringLiteral("txtequipment_name"),
         QRect(8400, 240, 2400, 720), QRect(10920, 240, 4200, 720)},
    };
    l.queryTwips = QRect(15360, 120, 2595, 960);
    l.gridTwips = QRect(240, 1320, 17715, 11760);
    l.saveTwips = QRect(11400, 13320, 3120, 1320);
    l.closeTwips = QRect(14760, 13320, 3120, 1320);
    // The background follows the application palette's tooltip base colour, not a fixed colour.
    l.back = QApplication::palette().color(QPalette::ToolTipBase);
    l.captionBack = Palette::GridLine;
    l.captionFore = QColor(0, 0, 0);
    l.captionPoints = 14.25;
    l.editPoints = 18;
    return l;
}

} // namespace

frm_S_Jakup::frm_S_Jakup() : Picker(jakupLayout())
{
    txtprocess_name = searchBox(0);
    txtequipment_name = searchBox(1);
    // The code fields sit just under the name boxes and stay hidden. They carry the keys that the
    // query and the save use, while the name boxes only show text.
    txtprocess_code = new FlatEdit(this, QStringLiteral("txtprocess_code"), twipsRect(2760, 960, 1200, 300));
    txtequipment_code = new FlatEdit(this, QStringLiteral("txtequipment_code"), twipsRect(10920, 960, 1200, 300));
    txtprocess_code->hide();
    txtequipment_code->hide();
    Form_Load();
    fitInBoard(this, QPoint(0, 0)); // taller than the board: the sizer scales it in
}

ColumnTable frm_S_Jakup::columns() const
{
    using namespace Qt::StringLiterals;
    // Of the five columns, the two code columns have zero width and are hidden. TextWithColID can
    // still read them, and confirm takes product_code from its hidden column.
    return ColumnTable{{.rowHeight = 55, .fontSize = 18, .fontBold = true, .userColAction = false},
                       {
                           {.header = u"차종코드"_s, .width = 0, .hidden = true},
                           {.header = u"차종명"_s, .width = 30},
                           {.header = u"product_code"_s, .width = 0, .hidden = true},
                           {.header = u"품번"_s, .width = 50},
                           {.header = u"품명"_s, .width = 60},
                       }};
}

SqlStatement frm_S_Jakup::listStatement() const
{
    // The codes as the opener wrote them (the save trims the machine code).
    return Registration::setupStatement(txtprocess_code->text(), txtequipment_code->text());
}

bool frm_S_Jakup::confirm(int row)
{
    if (row < 1) return false; // nothing chosen, nothing registered
    Registration::Order o;
    o.processCode = txtprocess_code->text();
    o.equipmentCode = txtequipment_code->text();
    // Grid rows are 1-based. The product code comes from the hidden column and the part number
    // from the visible 품번 column.
    o.productCode = CS1->TextWithColID(QStringLiteral("product_code"), row);
    o.pumbun = CS1->TextWithColID(QStringLiteral("품번"), row);
    const Registration::Result r = Registration::save(o);
    ScreenChrome::notice(Registration::notice(r.outcome));
    // Every outcome shows its notice, success included. Only Saved reports the row as confirmed.
    return r.outcome == Registration::Outcome::Saved;
}
