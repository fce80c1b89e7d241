// Work orders and production entry. The road from the board first; later production screens
// add their entries at the end of this file.
#include "preview/Preview.h"

#include "production/frm_S_Product.h"
#include "production/frm_S_badqty.h"
#include "production/frm_S_dayReport.h"
#include "production/frm_S_employee.h"
#include "production/frm_S_jakupjisi_list_Total.h"
#include "production/frm_MSG_End.h"
#include "production/frm_MSG_Start.h"
#include "production/frm_S_bigadong2.h"
#include "production/frm_S_endtime.h"
#include "production/frm_S_lot_select.h"
#include "production/frm_S_starttime.h"
#include "ui/Modal.h"
#include "ui/clsSpread.h"
#include "ui/fpSpread.h"

PREVIEW_SCREEN(frm_S_jakupjisi_list_Total, "작업지시 현황판: 열린 지시와 오늘 끝난 지시, 작업시작 (시작 화면 다음)")
{
    return Preview::board();
}

PREVIEW_SCREEN(frm_S_dayReport, "생산작업현황: 진행중인 작업의 수량, 작업자, 투입품, 작업종료 (현황판의 생산작업현황)")
{
    return Preview::runningJob();
}

PREVIEW_SCREEN(frm_S_employee, "작업자 선택: 이름과 사번으로 찾아 작업자 등록 (작업현황의 작업자)")
{
    Preview::runningJob()->lblEmployee_name_Click();
    return nullptr;
}

PREVIEW_SCREEN(frm_S_Product, "반제품 선택: 품번으로 찾아 작업현황 표에 추가 (세빙 작업현황의 공정품 추가)")
{
    // "공정품 추가" appends the row the picker fills; the demo runs no in-process (세빙) job.
    frm_S_dayReport *day = Preview::runningJob(QStringLiteral("003"));
    day->CS1->OneAddRow(day->ss->maxRows() + 1);
    Modal::show(frm_S_Product::instance());
    return nullptr;
}

PREVIEW_SCREEN(frm_S_badqty, "불량 입력: 불량 유형별 수량과 비고 (작업현황의 불량 수량)")
{
    Preview::runningJob()->lblBad_Cnt_Click();
    return nullptr;
}

// ---- later production screens: add one PREVIEW_SCREEN per screen below this line.

// -- running-job dialogs: lot picker, downtime entry, time pads, countdowns
PREVIEW_SCREEN(frm_S_lot_select, "LOT 선택: 재고 LOT 목록이나 바코드로 투입품의 LOT 지정 (작업현황 표의 LOT NO)")
{
    // The grid lays its "LOT NO" column out hidden; the click it would take is made here, on the
    // first component row.
    frm_S_dayReport *day = Preview::runningJob();
    if (day->ss->maxRows() >= 1) day->ss_Click(day->ss->colFromId(QStringLiteral("LOT NO")), 1);
    return nullptr;
}

PREVIEW_SCREEN(frm_S_bigadong2, "비가동 입력: 사유별 비가동 시간(분) (진행중인 작업의 비가동)")
{
    Preview::runningJob();
    Modal::show(frm_S_bigadong2::instance());
    return nullptr;
}

PREVIEW_SCREEN(frm_S_starttime, "시작시간 입력: 작업현황의 시작시간을 바꾸는 시각 패드")
{
    Preview::runningJob();
    Modal::show(frm_S_starttime::instance());
    return nullptr;
}

PREVIEW_SCREEN(frm_S_endtime, "종료시간 입력: 종료시각을 확인하는 시각 패드")
{
    Preview::runningJob();
    Modal::show(frm_S_endtime::instance());
    return nullptr;
}

PREVIEW_SCREEN(frm_MSG_Start, "자동 시작 안내: 5초 후 자동 시작, 취소 가능 (현황판 위)")
{
    Preview::board();
    Modal::show(frm_MSG_Start::instance());
    return nullptr;
}

PREVIEW_SCREEN(frm_MSG_End, "자동 종료 안내: 5초 후 자동 종료, 취소 가능 (작업현황 위)")
{
    Preview::runningJob();
    Modal::show(frm_MSG_End::instance());
    return nullptr;
}
