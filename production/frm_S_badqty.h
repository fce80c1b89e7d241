#pragma once
// Defect entry of the running job: every defect type with the quantity and remark stored for the
// running production record; quantities from the numeric keypad, remarks typed in the grid; one
// transaction saves the defect rows and the record's defect total, then lblBad_Cnt.
#include "foundation/ModBas.h"
#include "production/Defects.h"
#include "ui/GridEntryForm.h"

class frm_S_badqty : public GridEntryForm, public SingleForm<frm_S_badqty> {
    Q_OBJECT
public:
    frm_S_badqty();
    ~frm_S_badqty() override;

    FlatEdit *txtBad_cnt = nullptr;       // 미입력 불량 (laid out, not shown)
    FlatEdit *txtBad_Total_cnt = nullptr; // 입력 불량 (laid out, not shown)

    void lsBadSSInit();
    void lsBadQuery();
    SqlStatement badQueryStatement() const; // the grid read of lsBadQuery

    // Handlers.
    void Form_Load();
    void cmdSave_Click() override;
    void Command14_Click() override;

protected:
    bool acceptEntry(int row, const QString &typed) override;

private:
    void fillCounters();
    void keepShown(); // the quantities as shown, for a keyboard entry the cell must take back
    void ss_Change(int col, int row);
    QVector<QVariant> m_shown;
    QVector<QPair<QVariant, QString>> m_loaded; // quantity and remark per row as loaded
    QVector<Defects::Row> gridRows() const;     // the grid as the save reads it
};
