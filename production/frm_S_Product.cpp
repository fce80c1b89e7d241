/*
 * Semi-finished product picker whose confirm copies the chosen row into the running-job screen. It
 * takes that screen's last grid row as the target and copies the five shared column ids from this
 * grid into it. The list comes from PickerLists::semiFinishedProducts with the part-number search
 * text.
 */
#include "production/frm_S_Product.h"

#include "production/frm_S_dayReport.h"
#include "production/PickerLists.h"
#include "ui/clsSpread.h"
#include "ui/fpSpread.h"

namespace {

PickerLayout pickerLayout()
{
    PickerLayout l;
    l.name = QStringLiteral("frm_S_Product");
    l.formTwips = QSize(13935, 11460);
    l.searches = {{QStringLiteral("lblCaptionPumbun"), QStringLiteral("품번"), QStringLiteral("txtPumbun"),
                   QRect(120, 360, 1800, 720), QRect(2010, 360, 8535, 720)}};
    l.queryTwips = QRect(11370, 180, 2445, 1320);
    l.gridTwips = QRect(120, 1680, 13695, 8160);
    l.saveTwips = QRect(8850, 9990, 2400, 1320);
    l.closeTwips = QRect(11415, 9990, 2400, 1320);
    return l;
}

// Column ids shared by the picker's grid and the running-job grid, in grid order.
const QStringList &productColumns()
{
    // These ids double as the headers in columns(). Their spelling and order must therefore match
    // both the headers here and the ids of the running-job grid.
    static const QStringList ids{QStringLiteral("제품코드"), QStringLiteral("구분"), QStringLiteral("품번"),
                                 QStringLiteral("규격"), QStringLiteral("단위")};
    return ids;
}

} // namespace

frm_S_Product::frm_S_Product() : Picker(pickerLayout())
{
    txtPumbun = searchBox(0);
    Form_Load();
}

ColumnTable frm_S_Product::columns() const
{
    return {{.rowHeight = 45, .fontSize = 18, .fontBold = true, .userColAction = false},
            {
                {.header = QStringLiteral("제품코드"), .width = 6, .hidden = true},
                {.header = QStringLiteral("구분"), .width = 8, .hidden = true},
                {.header = QStringLiteral("품번"), .width = 50},
                {.header = QStringLiteral("규격"), .width = 40},
                {.header = QStringLiteral("단위"), .width = 8, .align = ColumnAlign::Center},
            }};
}

// searchText(0) is the text of the single search box, the part number.
SqlStatement frm_S_Product::listStatement() const { return PickerLists::semiFinishedProducts(searchText(0)); }

bool frm_S_Product::confirm(int row)
{
    // An empty list chooses nothing: the new row gets empty texts.
    frm_S_dayReport *day = frm_S_dayReport::instance();
    const int target = day->ss->maxRows(); // the row "공정품 추가" has just appended
    // If the running-job grid has no rows, target is 0 and nothing is written, yet confirm still
    // returns true. If no row is chosen (row below 1), each id is given an empty text instead.
    if (target >= 1) {
        for (const QString &id : productColumns())
            day->CS1->TextWithColID(id, target, row >= 1 ? CS1->TextWithColID(id, row) : QString());
    }
    return true;
}
