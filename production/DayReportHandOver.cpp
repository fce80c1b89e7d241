#include "production/DayReportHandOver.h"

#include "production/frm_S_dayReport.h"
#include "ui/FormRuntime.h"

SqlStatement DayReportHandOver::processCondition(const QString &processCode)
{
    return SqlStatement(QStringLiteral("AND B_PR.process_code = ?"), {processCode});
}

void openDayReport(const DayReportHandOver &h)
{
    // A hand-over that names no record leaves the screen on the record it holds, and that record
    // keeps its own process and step data: the job end posts by the process it holds.
    const bool namesRecord = h.opSeqSub && !h.opSeqSub->isEmpty();
    const bool keepsHeld = !namesRecord && frm_S_dayReport::exists()
                           && !frm_S_dayReport::instance()->lblOp_seq_sub->text().isEmpty();
    // The first reference loads the screen, which lays its grid out for a still empty kind.
    frm_S_dayReport *day = frm_S_dayReport::instance();
    if (keepsHeld) {
        bringToFront(day);
        day->lsQuery();
        return;
    }
    if (h.productGubun) day->lblProduct_Gubun->setText(*h.productGubun);
    bringToFront(day);
    day->lvSerchSQL = h.serchSQL;
    if (h.equipmentCode) day->lvEquipment_code = *h.equipmentCode;
    day->lblseq->setText(h.seq);
    if (namesRecord) day->lblOp_seq_sub->setText(*h.opSeqSub);
    day->lblProcess_code->setText(h.processCode);
    if (h.okCnt) day->lblOk_Cnt->setText(*h.okCnt);
    if (h.badCnt) day->lblBad_Cnt->setText(*h.badCnt);
    if (h.wanYn) day->lblWan_Yn->setText(*h.wanYn);
    if (h.orderNo) day->lblOrder_No->setText(*h.orderNo);
    if (h.no) day->lblNo->setText(*h.no);
    day->lsQuery();
}
