/*
 * Worker picker for the running-job screen. pickerLayout places the form, the two search rows and
 * the buttons in twips, columns shapes the grid, and listStatement narrows PickerLists::employees
 * by the two search texts. confirm saves the chosen row's employee number into the running
 * production record, then shows the name and number on the running-job screen.
 */
#include "production/frm_S_employee.h"

#include "production/frm_S_dayReport.h"
#include "production/PickerLists.h"
#include "production/RunningJob.h"
#include "ui/clsSpread.h"
#include "ui/ScreenChrome.h"

namespace {

PickerLayout pickerLayout()
{
    PickerLayout l;
    l.name = QStringLiteral("frm_S_employee");
    l.formTwips = QSize(8805, 11460);
    l.searches = {
        {QStringLiteral("lblCaptionName"), QStringLiteral("작 업 자"), QStringLiteral("txtemployee_name"),
         QRect(120, 180, 1800, 600), QRect(2010, 180, 4080, 600)},
        {QStringLiteral("lblCaptionNo"), QStringLiteral("사     번"), QStringLiteral("txtemployee_no"),
         QRect(120, 900, 1800, 600), QRect(2010, 900, 4080, 600)},
    };
    l.queryTwips = QRect(6240, 180, 2445, 1320);
    l.gridTwips = QRect(120, 1680, 8565, 8160);
    l.saveTwips = QRect(3720, 9990, 2400, 1320);
    l.closeTwips = QRect(6285, 9990, 2400, 1320);
    return l;
}

} // namespace

frm_S_employee::frm_S_employee() : Picker(pickerLayout())
{
    // Box 0 is the name row and box 1 the number row, in the order of l.searches; listStatement
    // reads searchText(0) and searchText(1) in that same order.
    txtemployee_name = searchBox(0);
    txtemployee_no = searchBox(1);
    Form_Load();
}

ColumnTable frm_S_employee::columns() const
{
    return {{.rowHeight = 45, .fontSize = 18, .fontBold = true, .userColAction = false},
            {
                {.header = QStringLiteral("idx"), .width = 0, .hidden = true},
                {.header = QStringLiteral("사번"), .width = 25},
                {.header = QStringLiteral("작업자명"), .width = 25},
            }};
}

SqlStatement frm_S_employee::listStatement() const { return PickerLists::employees(searchText(0), searchText(1)); }

bool frm_S_employee::confirm(int row)
{
    // Without rows nobody is chosen: the press is ignored and the record keeps its worker.
    if (row < 1) return false;
    const QString name = CS1->TextWithColID(QStringLiteral("작업자명"), row);
    const QString no = CS1->TextWithColID(QStringLiteral("사번"), row);

    frm_S_dayReport *day = frm_S_dayReport::instance();
    // The save is keyed by the running-job screen's hidden record label, so the worker goes to
    // whichever record that screen holds.
    const QString key = day->lblOp_seq_sub->text();
    switch (RunningJob::saveWhileRunning(key, {RunningJob::workerSQL(key, no)}, windowTitle())) {
    case RunningJob::Save::Saved: break;
    // The picker is closed before the running-job screen is told, and false is returned, as for an
    // empty list, so the labels are not set.
    case RunningJob::Save::Ended: // nothing written: the screen goes back to the board
        closePicker();
        day->jobEndedElsewhere();
        return false;
    case RunningJob::Save::Failed: ScreenChrome::notice(QStringLiteral("저장 실패")); break;
    }
    day->lblEmployee_name->setText(name);
    day->lblemployee_no->setText(no);
    return true;
}
