/*
 * Sets up the inspector picker: a grid of employees read by listStatement, and on confirm it
 * copies the chosen row's name and number onto the self-inspection screen.
 */
#include "inspection/frm_S_jaju_employee.h"

#include "inspection/frm_S_jajutest.h"
#include "ui/clsSpread.h"
#include "ui/Palette.h"

namespace {

// There is no query box, so the list is the whole employee table; the form, grid and button
// geometry are given in twips.
PickerLayout pickerLayout()
{
    PickerLayout l;
    l.name = QStringLiteral("frm_S_jaju_employee");
    l.formTwips = QSize(6330, 9060);
    l.hasQuery = false;
    l.gridTwips = QRect(225, 225, 5880, 6840);
    l.saveTwips = QRect(225, 7305, 2220, 1500);
    l.closeTwips = QRect(3885, 7305, 2220, 1500);
    l.back = Palette::DialogBlue;
    return l;
}

} // namespace

frm_S_jaju_employee::frm_S_jaju_employee() : Picker(pickerLayout()) { Form_Load(); }

ColumnTable frm_S_jaju_employee::columns() const
{
    using namespace Qt::StringLiterals;
    // The idx column is read but hidden at zero width; confirm uses only the name and number
    // columns.
    return ColumnTable{{.rowHeight = 40, .fontSize = 16, .fontBold = true, .userColAction = false},
                       {
                           {.header = u"idx"_s, .width = 0, .hidden = true},
                           {.header = u"사번"_s, .width = 18},
                           {.header = u"작업자명"_s, .width = 18},
                       }};
}

SqlStatement frm_S_jaju_employee::listStatement() const
{
    return SqlStatement(
        QStringLiteral("SELECT idx, employee_no, employee_name FROM B_EMPLOYEE ORDER BY employee_name"));
}

bool frm_S_jaju_employee::confirm(int row)
{
    if (row < 1) return false; // nobody chosen: the inspector stays as it is
    frm_S_jajutest *screen = frm_S_jajutest::instance();
    // lblemployee_no is what the screen's saveValues sends as the inspector; lbl_employee only
    // shows the name.
    screen->lbl_employee->setText(CS1->TextWithColID(QStringLiteral("작업자명"), row));
    screen->lblemployee_no->setText(CS1->TextWithColID(QStringLiteral("사번"), row));
    return true;
}
