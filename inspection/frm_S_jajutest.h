#pragma once
// Self-inspection: the first, middle and last readings of every check item of the product's
// standard in force, judged as they are entered, saved under the inspection's daily number.
// An opener sets the labels (product, work, shift, sheet, quantity), calls lsQuery and shows it.
#include "foundation/ModBas.h"
#include "ui/FormRuntime.h"

#include <QLabel>

class QDateEdit;
class QRadioButton;
class QTimer;
class ScreenChrome;
class clsSpread;
class fpSpread;
namespace JajuData {
struct SaveValues;
}

class frm_S_jajutest : public QWidget, public SingleForm<frm_S_jajutest> {
    Q_OBJECT
public:
    frm_S_jajutest();
    ~frm_S_jajutest() override;

    QLabel *lblDate = nullptr;
    QLabel *lblTime = nullptr;
    QLabel *lblproduct_code = nullptr;  // hidden
    QLabel *lblemployee_no = nullptr;   // hidden
    QDateEdit *dtpSt_date = nullptr;    // 작업일자
    QLabel *lbl_seq = nullptr;          // 작업번호
    QLabel *lblpumbun = nullptr;        // 품    번
    QLabel *lblproduct_name = nullptr;  // 품    명
    QLabel *lbl_jaju_num = nullptr;     // 초중종검사번호
    QLabel *lbltest_num = nullptr;      // 기준서번호
    TouchLabel *imgProduct = nullptr;   // product picture; a tap enlarges it
    QDateEdit *dtptest_date = nullptr;  // 검사일
    TouchLabel *lbl_employee = nullptr; // 검사자; a tap opens the inspector picker
    QLabel *lbljuya = nullptr;          // 주/야
    QLabel *lblipha_su = nullptr;       // hidden quantity
    QRadioButton *optPass = nullptr;
    QRadioButton *optNotpass = nullptr;
    QRadioButton *optCheck = nullptr; // 입력완료
    fpSpread *ss = nullptr;
    fpBtn *btn_Savejaju = nullptr;
    fpBtn *btnExit = nullptr;
    fpBtn *btn_deletejaju = nullptr;  // element 0 of its array; hidden
    QLabel *lbldelete_type = nullptr; // hidden answer of the delete confirmation
    QTimer *Timer1 = nullptr;

    clsSpread *CS1 = nullptr;

    void lsQuery();

    // Handlers.
    void Form_Load();
    void Timer1_Timer();
    void imgProduct_Click();
    void lbl_employee_Click();
    void btnExit_Click();
    void ss_Click(int Col, int Row);
    void ss_Change(int Col, int Row);
    void btn_Savejaju_Click();
    void btn_deletejaju_Click(int Index = 0);

private:
    void lsJajuSSInit();
    void lsJajuImage(const QString &testNum);
    void lsJajuTotalJudge();
    void lsJajuReload();
    void judgeRow(int row);
    void setCheck(bool on);
    void setVerdictOptions(bool pass, bool fail);
    JajuData::SaveValues saveValues() const;
    int col(const char *id) const;

    ScreenChrome *m_chrome = nullptr;
    Sizer *m_sizer = nullptr;
};
