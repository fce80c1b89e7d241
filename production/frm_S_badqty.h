#pragma once
// Defect entry of the running job: every defect type with the quantity and remark stored for the
// running production record; quantities from the numeric keypad, remarks typed in the grid; one
// transaction saves the defect rows and the record's defect total, then lblBad_Cnt.
#include "foundation/ModBas.h"
#include "ui/FormRuntime.h"
#include "ui/Modal.h"

class clsSpread;
class fpSpread;
class Sizer;

class frm_S_badqty : public QWidget, public SingleForm<frm_S_badqty>, public Modal::Cancelable {
    Q_OBJECT
public:
    frm_S_badqty();
    ~frm_S_badqty() override;

    fpSpread *ss = nullptr;
    fpBtn *cmdSave = nullptr;      // save
    fpBtn *Command14 = nullptr;    // close without saving
    FlatEdit *txtBad_cnt = nullptr;       // 미입력 불량 (laid out, not shown)
    FlatEdit *txtBad_Total_cnt = nullptr; // 입력 불량 (laid out, not shown)

    clsSpread *CS1 = nullptr;      // the pop-up's own grid wrapper over ss

    void lsBadSSInit();
    void lsBadQuery();
    SqlStatement badQueryStatement() const; // the grid read of lsBadQuery

    void cancelModal() override { Command14_Click(); }

    // Handlers.
    void Form_Load();
    void ss_Click(int Col, int Row);
    void cmdSave_Click();
    void Command14_Click();

private:
    void fillCounters();

    Sizer *m_sizer = nullptr;
};
