// Inspection screens: one PREVIEW_SCREEN per screen (see preview/Preview.h).
#include "foundation/WorkStatus.h"
#include "preview/Preview.h"

#include "inspection/frm_MSG_004.h"
#include "inspection/frm_S_jaju_employee.h"
#include "inspection/frm_S_jajutest.h"
#include "inspection/frm_S_test.h"
#include "inspection/frmKey2_jaju.h"
#include "inspection/frmKey2_jaju_Vc.h"
#include "inspection/JajuData.h"
#include "ui/FormRuntime.h"
#include "ui/Modal.h"

namespace {

// The self-inspection of a work order's product on its sheet in force, as an opener fills it.
frm_S_jajutest *openInspection(const QString &seq, const QString &juya)
{
    // Columns by position: product code, order quantity, pumbun, product name; when the order is
    // not found the row is empty and each value() below yields an empty string.
    const QVariantList job = Preview::demoRow(
        QStringLiteral("SELECT o.product_code, o.order_qty, p.pumbun, p.product_name FROM B_JAKUPJISI_MASTER o"
                       " JOIN B_PRODUCT_MASTER p ON p.product_code = o.product_code WHERE o.seq = ?"),
        {seq});
    const QString product = job.value(0).toString();
    // The sheet in force is the lowest registered (reg_yn = '1') test number of the product; empty
    // when the product has none.
    const QString sheet = Preview::demoValue(QStringLiteral("SELECT MIN(process_test_num) FROM Q_CHOJUNGJONGTEST_STD"
                                                            " WHERE product_code = ? AND reg_yn = '1'"),
                                             {product})
                              .toString();
    // The stored inspection number of this order, shift and sheet, with the shift text turned into
    // its stored code; empty when nothing is stored yet.
    const QString number = Preview::demoValue(QStringLiteral("SELECT process_num FROM Q_CHOJUNGJONGTEST_RESULT"
                                                             " WHERE product_code = ? AND seq = ? AND process_juya = ?"
                                                             " AND process_test_num = ?"),
                                              {product, seq, JajuData::shiftCode(juya), sheet})
                               .toString();
    // Each label takes one value read above, job's columns 1 to 3 going to quantity, pumbun and
    // name, before lsQuery runs.
    frm_S_jajutest *f = frm_S_jajutest::instance();
    f->lblproduct_code->setText(product);
    f->lbl_seq->setText(seq);
    f->lbljuya->setText(juya);
    f->lbltest_num->setText(sheet);
    f->lblipha_su->setText(job.value(1).toString());
    f->lblpumbun->setText(job.value(2).toString());
    f->lblproduct_name->setText(job.value(3).toString());
    f->lbl_jaju_num->setText(number);
    f->lsQuery();
    return f;
}

// The demo's running moulding order (S0002) on the day shift.
QString runningMouldingOrder()
{
    // The first running order of product S0002; an empty seq when none runs, and openInspection
    // then finds no row.
    return Preview::demoValue(QStringLiteral("SELECT seq FROM B_JAKUPJISI_MASTER WHERE product_code = 'S0002'"
                                             " AND end_yn = ?"),
                              {WorkStatus::Running})
        .toString();
}

} // namespace

PREVIEW_SCREEN(frm_S_jajutest,
               "자주검사등록: 초물·중물·종물 측정값 입력과 판정, 검사번호로 저장 (진행중인 S0002 작업, 주간)")
{
    // The board comes first, since the dialogs place themselves from it.
    Preview::board();
    frm_S_jajutest *f = openInspection(runningMouldingOrder(), QStringLiteral("주간"));
    f->show();
    return f;
}

PREVIEW_SCREEN(frm_S_jaju_employee, "검사자 선택: 모든 사원 목록에서 자주검사의 검사자 지정 (자주검사등록의 검사자)")
{
    Preview::board();
    frm_S_jajutest *f = openInspection(runningMouldingOrder(), QStringLiteral("주간"));
    f->show();
    // The picker comes up modally from the click, so the body returns nullptr rather than the
    // inspection screen.
    f->lbl_employee_Click();
    return nullptr;
}

PREVIEW_SCREEN(frmKey2_jaju, "검사 키패드: 숫자, 소수점, OK·NG (자주검사 측정값과 성형조건 입력)")
{
    // Shown alone, with no screen behind it.
    Modal::show(frmKey2_jaju::instance());
    return nullptr;
}

PREVIEW_SCREEN(frmKey2_jaju_Vc, "검사 입력창: 표시창과 확인·닫기만 있는 검사 키패드 (어느 화면도 열지 않음)")
{
    Modal::show(frmKey2_jaju_Vc::instance());
    return nullptr;
}

PREVIEW_SCREEN(frm_MSG_004, "초중종검사 삭제 확인: 예이면 저장된 자주검사를 지움 (자주검사등록의 숨은 삭제 버튼; S0002 "
                            "주간 검사, 없으면 데모의 이전 검사)")
{
    Preview::board();
    QString seq = runningMouldingOrder();
    // stored: whether the running order has a day-shift (process_juya = 1) result to delete; if
    // not, the lowest seq that has one is used.
    const bool stored = Preview::demoValue(QStringLiteral("SELECT COUNT(*) FROM Q_CHOJUNGJONGTEST_RESULT WHERE seq = ?"
                                                          " AND process_juya = 1"),
                                           {seq})
                            .toInt()
                        > 0;
    if (!stored)
        seq = Preview::demoValue(QStringLiteral("SELECT MIN(seq) FROM Q_CHOJUNGJONGTEST_RESULT WHERE process_juya = 1"))
                  .toString();
    frm_S_jajutest *f = openInspection(seq, QStringLiteral("주간"));
    f->show();
    // Once the confirmation is answered, the inspection screen, if it still exists, is the
    // modeless screen the tool waits on; otherwise nothing is.
    f->btn_deletejaju_Click(0);
    return frm_S_jajutest::exists() ? frm_S_jajutest::instance() : nullptr;
}

PREVIEW_SCREEN(frm_S_test, "성형검사 등록: 진행중인 작업의 성형조건 44개 값 (작업현황의 작업 기준)")
{
    // Process 002 picks the running job whose conditions the screen loads.
    Preview::runningJob(QStringLiteral("002"));
    frm_S_test *f = frm_S_test::instance();
    bringToFront(f); // over the running-job screen, with the keyboard
    return f;
}
