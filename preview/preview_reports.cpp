// Report screens: one PREVIEW_SCREEN per screen (see preview/Preview.h).
#include "preview/Preview.h"

#include "reports/DataReport1.h"
#include "reports/frm_S_Report_badqty.h"
#include "reports/frm_S_Report_bigadong.h"
#include "reports/frm_S_Report_Sangsan.h"
#include "reports/RouteCard.h"

#include <QPrintPreviewDialog>

namespace {

// A report as its navigation bar opens it: shown modeless, then its view-all.
template <class Form> QWidget *openReport()
{
    // The board is opened before the form is shown and raised, so the report ends up in front of
    // it.
    Preview::board();
    Form *f = Form::instance();
    f->show();
    f->raise();
    // Running the search handler here means the report opens already filled, as its view-all key
    // would leave it.
    f->btnFind_Click();
    return f;
}

} // namespace

// The three report lists share openReport and differ only in the form type they open.
PREVIEW_SCREEN(
    frm_S_Report_Sangsan,
    "실적내역: 이 단말기 설비의 지시일자별 생산실적, 공정별 조회, 공정이동표·박스라벨 출력 (보고서 메뉴의 실적내역)")
{
    return openReport<frm_S_Report_Sangsan>();
}

PREVIEW_SCREEN(frm_S_Report_badqty, "불량내역: 오늘 작업한 생산실적의 불량, 공정별 조회 (보고서 메뉴의 불량내역)")
{
    return openReport<frm_S_Report_badqty>();
}

PREVIEW_SCREEN(frm_S_Report_bigadong, "비가동내역: 오늘 입력된 비가동, 공정별 조회 (보고서 메뉴의 비가동내역)")
{
    return openReport<frm_S_Report_bigadong>();
}

PREVIEW_SCREEN(DataReport1,
               "공정이동표(부품식별표): 생산실적 한 건을 가로 용지에 두 장, 인쇄 미리보기 (실적내역의 공정이동표 출력)")
{
    // The card of the demo's newest ended record that has a lot, as 공정이동표 출력 prints it.
    const QVariantList r = Preview::demoRow(
        QStringLiteral("SELECT S.op_seq_sub, PR.process_name, C.car_name, S.Qty, S.Edate, S.Product_Code, P.pumbun,"
                       " P.product_name, E.employee_name"
                       " FROM P_SANGSAN_MASTER S"
                       " JOIN B_PRODUCT_MASTER P ON P.product_code = S.Product_Code"
                       " JOIN B_CAR C ON C.car_code = P.car_code"
                       " JOIN B_PROCESS PR ON PR.process_code = S.Process_Code"
                       " LEFT JOIN B_EMPLOYEE E ON E.employee_no = S.employee_no"
                       " WHERE S.lot_no IS NOT NULL AND S.Edate <> ? ORDER BY S.op_seq_sub DESC"),
        {QStringLiteral("")});
    // If the demo has no matching record, the Source stays default and prepare decides what
    // follows.
    RouteCard::Source s;
    // The nine values are read by position in the SELECT's column order, so a change to that list
    // must change these indices too.
    if (r.size() >= 9) {
        s.recordKey = r[0].toString();
        s.processName = r[1].toString();
        s.carName = r[2].toString();
        s.goodQty = r[3].toString();
        s.endDate = r[4].toString();
        s.productCode = r[5].toString();
        s.pumbun = r[6].toString();
        s.productName = r[7].toString();
        s.employeeName = r[8].toString();
    }
    RouteCard::Card card;
    // No preview is opened unless prepare reports the card Ready.
    if (RouteCard::prepare(s, QStringLiteral("preview"), &card) != RouteCard::Outcome::Ready) return nullptr;
    DataReport1::instance()->showCard(card);
    // The dialog comes from the form's single instance, and the same instance is the one that got
    // the card just above.
    return DataReport1::instance()->preview();
}
