/*
 * Builds the downtime report screen on ReportFrame. The constructor adds an extra, hidden button
 * beside the find button. lsSSInit_Biga lays the grid's columns out from one fixed table.
 * lsQuery_Biga redraws the process buttons for today, takes today as the report date, and fills
 * the grid from the downtime query for that date, narrowed by lvFilterSQL.
 */
#include "reports/frm_S_Report_bigadong.h"

#include "foundation/Clock.h"
#include "ui/clsSpread.h"
#include "ui/ColumnTable.h"

using namespace Qt::StringLiterals;

frm_S_Report_bigadong::frm_S_Report_bigadong()
    : ReportFrame(u"frm_S_Report_bigadong"_s, u"비가동내역 전체조회"_s, QColor(255, 255, 255))
{
    setWindowTitle(u"비가동내역"_s);
    // The button shares btnFind's parent, so it lands in the same bar, and it copies btnFind's
    // font. It stays hidden after construction.
    btnSave = new fpBtn(btnFind->parentWidget(), u"btnSave"_s, u"비가동 저장"_s, twipsRect(19200 + 240, 60, 3600, 900));
    btnSave->setFont(btnFind->font());
    btnSave->setBackColor(plainColor());
    btnSave->hide();
    finishConstruction();
}

void frm_S_Report_bigadong::lsSSInit_Biga()
{
    static const ColumnTable table{
        {.rowHeight = 35,
         .operationMode = SpreadMode::Normal,
         .fontSize = 13,
         .fontBold = true,
         .userColAction = false},
        {
            {.header = u"idx"_s, .width = 20, .align = ColumnAlign::Center, .hidden = true},
            {.header = u"생산실적번호"_s, .width = 20, .align = ColumnAlign::Center, .hidden = true},
            {.header = u"공정명"_s, .width = 30},
            {.header = u"설비코드"_s, .width = 20, .align = ColumnAlign::Center, .hidden = true},
            {.header = u"설비명"_s, .width = 40},
            {.header = u"시작시각"_s, .id = u"시작시간"_s, .width = 20, .align = ColumnAlign::Center, .hidden = true},
            {.header = u"종료시각"_s, .width = 20, .align = ColumnAlign::Center, .hidden = true},
            {.header = u"공정코드"_s, .width = 6, .hidden = true},
            {.header = u"비가동코드"_s, .width = 15},
            {.header = u"비가동명"_s, .width = 20},
            {.header = u"경과시간(분)"_s, .id = u"경과시간"_s, .width = 20, .align = ColumnAlign::Right},
        }};
    // The table is static, so it is built once and then applied to CS on every call.
    table.applyTo(CS);
}

void frm_S_Report_bigadong::lsProcessBtn_Biga()
{
    // The day is read from Clock on each call, so the buttons follow the day the query runs.
    fillProcessButtons(ReportQueries::processButtons(Clock::now().date(), nullptr, windowTitle()));
}

void frm_S_Report_bigadong::lsQuery_Biga()
{
    lsProcessBtn_Biga();
    // The date is taken anew on each query, so a form left open past midnight shows the new day's
    // rows at its next query.
    lvReportDate = Clock::now().date();
    bindGrid(ReportQueries::bigaSQL(lvReportDate, lvFilterSQL));
}
