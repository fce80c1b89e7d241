// Work orders and production entry. The board and what it opens first; later production screens
// add their entries at the end of this file.
#include "foundation/WorkStatus.h"
#include "preview/Preview.h"

#include "app/ReportOpeners.h"
#include "production/DayReportHandOver.h"
#include "production/frm_MSG_003.h"
#include "production/frm_MSG_End.h"
#include "production/frm_MSG_GongJung_JunPyo.h"
#include "production/frm_MSG_Start.h"
#include "production/frm_S_badqty.h"
#include "production/frm_S_bigadong2.h"
#include "production/frm_S_dayReport.h"
#include "production/frm_S_employee.h"
#include "production/frm_S_endtime.h"
#include "production/frm_S_Jakup.h"
#include "production/frm_S_jakupjisi_list.h"
#include "production/frm_S_jakupjisi_list_Total.h"
#include "production/frm_S_lot_select.h"
#include "production/frm_S_operation_sheet.h"
#include "production/frm_S_Product.h"
#include "production/frm_S_starttime.h"
#include "production/RunningJob.h"
#include "production/StepList.h"
#include "ui/clsSpread.h"
#include "ui/FormRuntime.h"
#include "ui/fpSpread.h"
#include "ui/Modal.h"

PREVIEW_SCREEN(frm_S_jakupjisi_list_Total, "작업지시 현황판: 열린 지시와 오늘 끝난 지시, 작업시작 (시작 화면 다음)")
{
    return Preview::board();
}

namespace {

// --record KEY: the running-job screen on that production record, opened as its opener opens
// it: a board record (11 characters) from the board's 생산작업현황, a record of a process step
// (14 characters, its Seq the step's key) from the older list's.
QWidget *openRecord(const QString &key)
{
    const QString seq =
        Preview::demoValue(QStringLiteral("SELECT Seq FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"), {key}).toString();
    if (seq.isEmpty() || (key.size() != 11 && key.size() != 14)) {
        Preview::refuse(QStringLiteral("no production record ") + key + QStringLiteral(" of 11 or 14 characters"));
        return nullptr;
    }
    DayReportHandOver h;
    if (key.size() == 11) {
        const QVariantList order = Preview::demoRow(
            QStringLiteral("SELECT o.seq, p.type, o.process_code, o.equipment_code FROM B_JAKUPJISI_MASTER o"
                           " LEFT JOIN B_PRODUCT_MASTER p ON p.product_code = o.product_code WHERE o.seq = ?"),
            {seq});
        if (order.size() < 4) {
            Preview::refuse(QStringLiteral("no work order ") + seq + QStringLiteral(" for record ") + key);
            return nullptr;
        }
        Preview::board();
        h = RunningJob::handOverOnOpen(order[0].toString(), order[1].toString(), order[2].toString(),
                                       order[3].toString());
    } else {
        const QVariantList r = Preview::demoRow(
            QStringLiteral("SELECT Seq, Seq_Sub, process_code, PRODUCT_CODE, ORDER_QTY, QTY, JISI_DATE, EMPLOYEE_No,"
                           " EMPLOYEE_Su, Wan_Yn, Order_No, No FROM B_JAKUPJISI_MASTER_SUB WHERE Seq_Sub = ?"),
            {seq});
        if (r.size() < 12) {
            Preview::refuse(QStringLiteral("no process step ") + seq + QStringLiteral(" for record ") + key);
            return nullptr;
        }
        StepList::Step step;
        step.seq = r[0].toString();
        step.seqSub = r[1].toString();
        step.processCode = r[2].toString();
        step.productCode = r[3].toString();
        step.orderQty = r[4].toDouble();
        step.goodQty = r[5].toDouble();
        step.jisiDate = r[6].toString();
        step.employeeNo = r[7].toString();
        step.employeeSu = QString::number(r[8].toDouble(), 'g', 15);
        step.wanYn = r[9].toString();
        step.orderNo = r[10].toString();
        step.no = r[11].toString();
        Preview::olderList(step.seq);
        h = StepList::handOverOnOpen(step);
    }
    h.opSeqSub = key; // the record asked for, also where the order holds a newer one
    openDayReport(h);
    return frm_S_dayReport::instance();
}

} // namespace

PREVIEW_SCREEN(frm_S_dayReport, "생산작업현황: 진행중인 작업의 수량, 작업자, 투입품, 작업종료 (현황판의 생산작업현황)")
{
    if (const std::optional<QString> &key = Preview::record()) return openRecord(*key);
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

// -- older list by process step, registration, continue entry, process ticket
PREVIEW_SCREEN(frm_S_jakupjisi_list,
               "작업지시목록(공정별): 지시의 공정 순서대로 작업시작, 오늘 완료된 공정 (그 지시를 연 화면)")
{
    // Its opener names the work order (the demo's order with steps in every state) and the
    // process and machine for registration.
    installReportOpeners();
    frm_S_jakupjisi_list *f = Preview::olderList(
        Preview::demoValue(QStringLiteral("SELECT Seq FROM B_JAKUPJISI_MASTER_SUB WHERE Jakup_Sun = ?"), {10})
            .toString());
    f->lvJakup_procode = QStringLiteral("002");
    f->lvJakup_proname = Preview::demoValue(QStringLiteral("SELECT process_name FROM B_PROCESS WHERE process_code = ?"),
                                            {QStringLiteral("002")})
                             .toString();
    f->lvJakup_equipcode = QStringLiteral("E02");
    f->lvJakup_equipname = Preview::demoValue(
                               QStringLiteral("SELECT equipment_name FROM B_EQUIPMENT WHERE equipment_code = ?"),
                               {QStringLiteral("E02")})
                               .toString();
    return f;
}

PREVIEW_SCREEN(frm_S_Jakup, "작업등록: 공정과 설비에 설정된 품번으로 작업지시 등록 (공정별 작업지시목록의 작업등록)")
{
    frm_S_Jakup *f = frm_S_Jakup::instance();
    f->show();
    f->txtprocess_code->setText(QStringLiteral("002"));
    f->txtprocess_name->setText(
        Preview::demoValue(QStringLiteral("SELECT process_name FROM B_PROCESS WHERE process_code = ?"),
                           {QStringLiteral("002")})
            .toString());
    f->txtequipment_code->setText(QStringLiteral("E02"));
    f->txtequipment_name->setText(
        Preview::demoValue(QStringLiteral("SELECT equipment_name FROM B_EQUIPMENT WHERE equipment_code = ?"),
                           {QStringLiteral("E02")})
            .toString());
    f->lsQuery();
    return f;
}

PREVIEW_SCREEN(frm_MSG_003, "계속 입력 확인: 예는 지시의 생산실적을 하나 더 열고, 아니오는 취소 (현황판 위)")
{
    Preview::board();
    frm_MSG_003::instance()->lblseq->setText(
        Preview::demoValue(QStringLiteral("SELECT seq FROM B_JAKUPJISI_MASTER WHERE end_yn = ? ORDER BY seq"),
                           {WorkStatus::Running})
            .toString());
    Modal::show(frm_MSG_003::instance());
    return nullptr;
}

PREVIEW_SCREEN(frm_S_operation_sheet, "공정이동표 발행: 진행중인 작업의 공정이동표를 인쇄 미리보기로 (작업현황 위)")
{
    Preview::runningJob();
    frm_S_operation_sheet *f = frm_S_operation_sheet::instance();
    bringToFront(f);                                              // over the running-job screen, with the keyboard
    Preview::setPrintStep([f] { f->cmdmakestatement->click(); }); // 발행
    return f;
}

PREVIEW_SCREEN(frm_MSG_GongJung_JunPyo, "공정이동표 출력 확인: 출력 수량을 키패드로 (작업현황 위)")
{
    Preview::runningJob();
    Modal::show(frm_MSG_GongJung_JunPyo::instance());
    return nullptr;
}
