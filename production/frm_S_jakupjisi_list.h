#pragma once
// The older work-order list: the process steps of a work order, started one after the other
// (an earlier step must be finished first), with the steps finished today; the hub to the board,
// the running job, the reports and work-order registration.
#include "foundation/ModBas.h"
#include "production/StepList.h"
#include "ui/FormRuntime.h"

#include <QString>
#include <QWidget>

class QTimer;
class ScreenChrome;
class clsSpread;
class fpSpread;

class frm_S_jakupjisi_list : public QWidget, public SingleForm<frm_S_jakupjisi_list> {
    Q_OBJECT
public:
    // Public members, set by the opener before it shows the list.
    QString lvSeq;           // the work order whose open steps are listed
    QString lvJakup_procode; // for registration: process code and name,
    QString lvJakup_proname;
    QString lvJakup_equipcode; // machine code and name
    QString lvJakup_equipname;
    void btnFind_Click(); // list again
    void lsQuery();       // statement, fill, title, row colours
    SqlStatement lsListSQL() const;

    // Top strip.
    fpBtn *btnJakupJisi = nullptr;    // 작업목록
    fpBtn *btnDayReport = nullptr;    // 생산작업현황
    fpBtn *btnBadList = nullptr;      // 불량내역 (hidden)
    fpBtn *btnBigadongList = nullptr; // 비가동내역 (hidden)
    fpBtn *btnJakupList = nullptr;    // 실적내역 (hidden)
    QLabel *lblDate = nullptr;
    QLabel *lblTime = nullptr;
    fpBtn *btnExit = nullptr; // 종료
    // Title band.
    QLabel *lblWC_name = nullptr;
    // The list.
    fpSpread *ss = nullptr;
    // Bottom strip.
    fpBtn *btnFind = nullptr;   // 작업 전체조회
    fpBtn *btnJakup = nullptr;  // 작업등록 (hidden)
    fpBtn *btnCancel = nullptr; // 작업취소 (hidden)
    fpBtn *btnStart = nullptr;  // 작업시작
    QTimer *Timer1 = nullptr;

    // Handlers.
    void ss_Click(int Col, int Row);
    void btnStart_Click();
    void btnDayReport_Click();
    void btnCancel_Click();
    void btnJakupJisi_Click();
    void btnBadList_Click();
    void btnBigadongList_Click();
    void btnJakupList_Click();
    void btnJakup_Click();
    void btnExit_Click();

private:
    friend class SingleForm<frm_S_jakupjisi_list>;
    frm_S_jakupjisi_list();
    ~frm_S_jakupjisi_list() override;

    void Form_Load();
    void lsListSSInit();
    void orderSteps();     // the bound rows in step order within each order
    int activeRow() const; // 0 when the list has no rows or no active row
    StepList::Step rowStep(int row) const;

    clsSpread *CS = nullptr;
    ScreenChrome *m_chrome = nullptr;
    Sizer *m_sizer = nullptr;
};
