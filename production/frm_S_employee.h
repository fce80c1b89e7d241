#pragma once
// Worker picker: lists the employees, narrowed by name and employee number, and on confirm saves
// the chosen worker into the running production record and shows it on the running-job screen.
#include "foundation/ModBas.h"
#include "ui/FormRuntime.h"
#include "ui/Modal.h"

class clsSpread;
class fpSpread;
class Sizer;

class frm_S_employee : public QWidget, public SingleForm<frm_S_employee>, public Modal::Cancelable {
    Q_OBJECT
public:
    frm_S_employee();
    ~frm_S_employee() override;

    FlatEdit *txtemployee_name = nullptr; // 작 업 자
    FlatEdit *txtemployee_no = nullptr;   // 사     번
    fpBtn *cmd_query = nullptr;           // 조회 (index 0 of its control array)
    fpSpread *ss = nullptr;
    fpBtn *cmdSave = nullptr;             // 등록
    fpBtn *Command14 = nullptr;           // close

    clsSpread *CS1 = nullptr;             // the picker's own grid wrapper over ss

    void lsEmpSSInit();
    void lsEmpQuery();
    SqlStatement empQueryStatement() const; // the list read of lsEmpQuery

    void cancelModal() override { Command14_Click(); }

    // Handlers.
    void Form_Load();
    void cmd_query_Click(int Index = 0);
    void cmdSave_Click();
    void Command14_Click();

private:
    Sizer *m_sizer = nullptr;
};
