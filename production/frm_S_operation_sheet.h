#pragma once
// Process-ticket issue: fills the ticket of the job on the running-job screen and shows it in the
// print preview; the form stays open for the next ticket.
#include "production/ProcessTicket.h"
#include "ui/FormRuntime.h"

#include <QWidget>

class frm_S_operation_sheet : public QWidget, public SingleForm<frm_S_operation_sheet> {
    Q_OBJECT
public:
    QLabel *lbl_juya = nullptr;
    QAbstractButton *cmdmakestatement = nullptr; // 발행
    QAbstractButton *cmdUnload = nullptr;        // 닫기

    // The running-job screen's captions (empty when it is not loaded).
    static ProcessTicket::Source runningJobSource();

    void cmdmakestatement_Click();
    void cmdUnload_Click();

private:
    friend class SingleForm<frm_S_operation_sheet>;
    frm_S_operation_sheet();
    void Form_Load();
};
