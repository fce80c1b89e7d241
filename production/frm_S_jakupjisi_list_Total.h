#pragma once
// The work-order board: the hub of the running terminal, loaded for the whole run. Lists every
// open order and every order finished today, starts jobs and opens running ones.
#include "foundation/ModBas.h"
#include "production/JobStart.h"
#include "ui/FormRuntime.h"

#include <QString>
#include <QWidget>

class QTimer;
class ScreenChrome;
class clsSpread;
class fpSpread;

class frm_S_jakupjisi_list_Total : public QWidget, public SingleForm<frm_S_jakupjisi_list_Total> {
    Q_OBJECT
public:
    // Public members as other screens use them.
    bool lvStartPop = false; // written by the auto-start countdown; not read here
    void btnFind_Click();    // full list again (clears the filter)
    void lsQuery();          // list with the filter in force, title, row colours
    // The list query with the filter in force, as lsQuery binds it into the grid.
    SqlStatement lsListSQL() const;

    // Controls.
    fpBtn *btnDayReport = nullptr; // 생산작업현황
    QLabel *lblDate = nullptr;
    QLabel *lblTime = nullptr;
    fpBtn *btnExit = nullptr;     // 종료
    QLabel *lblWC_name = nullptr; // title band
    fpBtn *btnReady = nullptr;    // 원자재
    fpBtn *btnColor = nullptr;    // 염색
    fpBtn *btnDry = nullptr;      // 건조
    fpBtn *btnPaint = nullptr;    // 도장
    fpBtn *btnFind = nullptr;     // 전체조회
    fpSpread *ss = nullptr;
    fpBtn *btnStart = nullptr; // 작업시작
    QTimer *Timer1 = nullptr;

private:
    friend class SingleForm<frm_S_jakupjisi_list_Total>;
    frm_S_jakupjisi_list_Total();
    ~frm_S_jakupjisi_list_Total() override;

    void Form_Load();
    void lsBoardSSInit();
    void Timer1_Timer();
    void btnReady_Click();
    void btnColor_Click();
    void btnDry_Click();
    void btnPaint_Click();
    void btnExit_Click();
    void btnStart_Click();
    void btnDayReport_Click();
    JobStart::Order rowOrder(int row) const;

    clsSpread *CS = nullptr;  // the grid wrapper over ss
    SqlStatement lvFilterSQL; // extra condition of the list query; empty for the full list
    Sizer *m_sizer = nullptr;
    ScreenChrome *m_chrome = nullptr;
};
