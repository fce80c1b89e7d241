#pragma once
// The running-job screen: follows one production record. Its labels hold the job's data and are
// read and written by name by the board, the pickers, the defect entry and the job end.
#include "foundation/ModBas.h"

#include "ui/FormRuntime.h"

#include <functional>
#include <QDate>
#include <QLabel>
#include <QString>

class QTimer;
class QMouseEvent;
namespace JobEnd {
struct ScreenValues;
}
class clsSpread;
class fpSpread;
class Sizer;
class ScreenChrome;

class frm_S_dayReport : public QWidget {
    Q_OBJECT
public:
    // A label whose taps and text changes the screen can handle (the figure boxes).
    class Label : public QLabel {
    public:
        explicit Label(QWidget *parent = nullptr) : QLabel(parent) {}
        // Sets the caption and runs onChange (every assignment, as the screen's change handler
        // expects).
        void setText(const QString &text);
        std::function<void()> onClick;
        std::function<void()> onChange;
    protected:
        void mousePressEvent(QMouseEvent *e) override;
        void mouseReleaseEvent(QMouseEvent *e) override;
    private:
        bool m_pressed = false;
    };

    static frm_S_dayReport *instance(); // loads the screen on first use
    static bool exists();
    static void unload(); // hides and drops the single instance

    // Shown labels.
    Label *lblJakupdate = nullptr;      // 지시 일자
    Label *lblEmployee_name = nullptr;  // 작업자 (tap: worker picker)
    Label *lblJakupsu = nullptr;        // 작업 인원 (tap: keypad, saved at once)
    Label *lblStDate = nullptr;         // 시작일자
    Label *lblStTime = nullptr;         // 시작시간
    Label *lblMin = nullptr;            // 경과시간, "N분"
    Label *lblProgress = nullptr;       // 진행율, "N%"
    Label *lbl_jakupjisi_num = nullptr; // 작업번호
    Label *lblJisi_Cnt = nullptr;       // 지시수량
    Label *lblJakup_Cnt = nullptr;      // 생산 수량 = good + defect
    Label *lblPumbun = nullptr;         // 품번
    Label *lblStandard = nullptr;       // 규격
    Label *lblOk_Cnt = nullptr;         // 양품 수량 (tap: keypad)
    Label *lblBad_Cnt = nullptr;        // 불량 수량 (tap: defect entry)
    Label *lblWC_name = nullptr;        // title band "공정명 : ..."
    Label *lblDate = nullptr;           // top strip, "yyyy-mm-dd"
    Label *lblTime = nullptr;           // top strip, "HH:MM:SS"

    // Hidden labels.
    Label *lblseq = nullptr;           // work-order key
    Label *lblOp_seq_sub = nullptr;    // running production record; empty when none is loaded
    Label *lblProcess_code = nullptr;  // process code as the opener handed it
    Label *lblProduct_Gubun = nullptr; // product kind
    Label *lblProduct_code = nullptr;
    Label *lblWC_code = nullptr; // process code as found in B_PROCESS
    Label *lblEquipment_code = nullptr;
    Label *lblColor = nullptr;
    Label *lblUnit_Code = nullptr;
    Label *lblemployee_no = nullptr;
    Label *lblProduct_type_code = nullptr;
    Label *lblLotno = nullptr;
    Label *lblCar_code = nullptr;
    Label *lblNo = nullptr;
    Label *lblOrder_No = nullptr;
    Label *lblWan_Yn = nullptr;

    // Buttons.
    fpBtn *btnJakupJisi = nullptr; // 작업지시목록
    fpBtn *btnExit = nullptr;      // 종료
    fpBtn *btnRowadd = nullptr;    // 공정품 추가
    fpBtn *btnCancel = nullptr;    // 취소
    fpBtn *btnEnd = nullptr;       // 작업종료

    QTimer *Timer1 = nullptr;
    fpSpread *ss = nullptr;

    // Public members.
    clsSpread *CS1 = nullptr; // the grid wrapper over ss
    SqlStatement lvSerchSQL;  // process condition written by the openers; not read here
    QString lvEquipment_code; // written by the board's open; not read here
    bool lvStartPop = false;  // written by the countdown dialogs; not read here

    void lsQuery();
    void lsTuip_Sum();
    // Whether any run of rows of one product disagrees with the production quantity; no
    // operation of the screen calls it.
    bool lsTuip_Check();
    void lsSSInit();
    void lsBottomQuery();
    SqlStatement bottomQueryStatement() const; // the component read of lsBottomQuery

    // Handlers.
    void Form_Load();
    void Timer1_Timer();
    void lblOk_Cnt_Click();
    void lblOk_Cnt_Change();
    void lblBad_Cnt_Click();
    void lblJakupsu_Click();
    void lblEmployee_name_Click();
    void ss_Click(int col, int row);
    void btnRowadd_Click();
    void btnCancel_Click();
    void btnJakupJisi_Click();
    void btnExit_Click();
    void btnEnd_Click();

    // A save found the job ended by another terminal: tells the operator, empties the screen and
    // returns to the refreshed board (the screen unloads).
    void jobEndedElsewhere();

private:
    explicit frm_S_dayReport(QWidget *parent = nullptr);
    ~frm_S_dayReport() override;
    void layoutForm();
    bool recordLoaded() const;
    void refreshComponents(); // production quantity, then components and input quantities
    QString productionQty() const;

    JobEnd::ScreenValues jobEndValues() const; // what the job end reads off the screen
    void clearJob();                           // the screen's job data after a finished end

    void clockTick(const QDateTime &now); // elapsed minutes and production quantity

    Sizer *m_sizer = nullptr;
    ScreenChrome *m_chrome = nullptr;
    bool m_stepRecord = false; // the loaded record was started on the older list (Seq = step key)
    QDate m_startDay;          // the day the loaded record was written; invalid when unknown
};
