/*
 * Runs the defect report screen on a white report frame. It lays out the 14 columns that badSQL
 * fills, and every query lists today's defect rows and process buttons for every terminal's
 * machines, narrowed by the frame's process filter.
 */
#include "reports/frm_S_Report_badqty.h"

#include "foundation/Clock.h"
#include "ui/clsSpread.h"
#include "ui/ColumnTable.h"

using namespace Qt::StringLiterals;

frm_S_Report_badqty::frm_S_Report_badqty()
    : ReportFrame(u"frm_S_Report_badqty"_s, u"불량내역 전체조회"_s, QColor(255, 255, 255))
{
    setWindowTitle(u"불량내역"_s);
    finishConstruction();
}

void frm_S_Report_badqty::lsSSInit_Bad()
{
    // Columns follow badSQL's 14-column select order. The defect quantity's header has a space, so
    // its id is given without one.
    static const ColumnTable table{
        {.rowHeight = 35, .operationMode = SpreadMode::Row, .fontSize = 13, .fontBold = true, .userColAction = false},
        {
            {.header = u"작업지시번호"_s, .width = 15},
            {.header = u"생산실적순번"_s, .width = 14, .hidden = true},
            {.header = u"공정코드"_s, .width = 6, .hidden = true},
            {.header = u"공정명"_s, .width = 10},
            {.header = u"품번"_s, .width = 32},
            {.header = u"Rev.No"_s, .width = 8, .hidden = true},
            {.header = u"품명"_s, .width = 25},
            {.header = u"불량코드"_s, .width = 13},
            {.header = u"불량명"_s, .width = 30},
            {.header = u"불량 수량"_s, .id = u"불량수량"_s, .width = 10, .align = ColumnAlign::Right},
            {.header = u"종료시간"_s, .width = 6, .hidden = true},
            {.header = u"사번"_s, .width = 8, .hidden = true},
            {.header = u"성명"_s, .width = 15, .hidden = true},
            {.header = u"비고"_s, .width = 15},
        }};
    table.applyTo(CS);
}

void frm_S_Report_badqty::lsProcessBtn_Bad()
{
    // The null address lets every machine's processes give buttons, not only this terminal's.
    fillProcessButtons(ReportQueries::processButtons(Clock::now().date(), nullptr, windowTitle()));
}

void frm_S_Report_badqty::lsQuery_Bad()
{
    lsProcessBtn_Bad();
    // Today's date is kept in lvReportDate and passed to badSQL with the process filter.
    lvReportDate = Clock::now().date();
    bindGrid(ReportQueries::badSQL(lvReportDate, lvFilterSQL));
}
