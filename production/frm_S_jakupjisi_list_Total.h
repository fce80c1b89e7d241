#pragma once
// The work-order board: the hub of the running terminal, loaded for the whole run. Lists every
// open order and every order finished today, starts jobs and opens running ones.
#include "foundation/ModBas.h"
#include "ui/FormRuntime.h"

#include <QString>
#include <QWidget>

class QTimer;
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
    fpBtn *btnExit = nullptr;      // 종료
    QLabel *lblWC_name = nullptr;  // title band
    fpBtn *btnReady = nullptr;     // 원자재
    fpBtn *btnColor = nullptr;     // 염색
    fpBtn *btnDry = nullptr;       // 건조
    fpBtn *btnPaint = nullptr;     // 도장
    fpBtn *btnFind = nullptr;      // 전체조회
    fpSpread *ss = nullptr;
    fpBtn *btnStart = nullptr;     // 작업시작
    QTimer *Timer1 = nullptr;

    // ---- job start, callable without the screen (other terminals, tests) ----

    // The work order a start is made for, as the board's row shows it.
    struct JobOrder {
        QString seq;           // 작업번호
        QString processCode;   // 공정코드
        QString equipmentCode; // 설비코드
        QString color;         // 색상
        QString productCode;   // 품번코드
        double orderQty = 0;   // 작업지시수량
        QString jisiDate;      // 지시일자 "yyyy-mm-dd"
        qint16 employeeSu = 0; // 작업인원
        QString employeeNo;    // 작업자코드
    };
    enum class StartOutcome {
        Started,
        KeyReadFailed,   // the key could not be drawn (database error or unusable date)
        KeysExhausted,   // 999 records already exist for the work-order date
        AlreadyRunning,  // another start got there first: the order is "2" in the database
        AlreadyFinished, // the order is "3" in the database
        OrderMissing,    // no such order in the database
        SaveFailed,      // the insert or the update failed
    };
    struct StartResult {
        StartOutcome outcome = StartOutcome::SaveFailed;
        QString key; // the new op_seq_sub when started
    };
    // One transaction: draws the next op_seq_sub of the work-order date under the key lock,
    // inserts the production record and moves the order to "2" only when the database still
    // has it neither "2" nor "3". Writes nothing unless everything succeeds. Shows no notice.
    static StartResult lsJobStart(const JobOrder &order);
    // What the operator is told when a start did not happen (empty for Started).
    static QString startNotice(StartOutcome outcome, const QString &jisiDate);

    // Next key under `prefix` ("yyyymmdd") after `greatest` (the greatest 11-character key stored
    // under it, empty for none). Empty when the serial is used up or unreadable.
    static QString nextOpSeqSub(const QString &prefix, const QString &greatest, bool *exhausted = nullptr);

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
    static void lsJobStartSQL(const QString &seq, const QString &opSeqSub, const QString &processCode,
                              const QString &equipmentCode, const QString &productCode,
                              const QString &color, double jisiQty, double qty, double badQty,
                              const QString &sdate, const QString &edate, const QString &stime,
                              const QString &etime, const QString &min, const QString &jisiDate,
                              qint16 employeeSu, const QString &employeeNo, const QString &endYn);
    JobOrder rowOrder(int row) const;
    void notify(const QString &message);

    clsSpread *CS = nullptr;  // the grid wrapper over ss
    SqlStatement lvFilterSQL; // extra condition of the list query; empty for the full list
    Sizer *m_sizer = nullptr;
};
