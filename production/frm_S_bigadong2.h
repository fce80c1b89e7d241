#pragma once
// Downtime entry of the running job: every downtime reason with the minutes stored for the
// running production record; minutes from the numeric keypad; one transaction saves the reasons
// whose minutes changed.
#include "foundation/ModBas.h"
#include "ui/GridEntryForm.h"

#include <QVector>

class frm_S_bigadong2 : public GridEntryForm, public SingleForm<frm_S_bigadong2> {
    Q_OBJECT
public:
    frm_S_bigadong2();
    ~frm_S_bigadong2() override;

    // Hidden labels copied from the running-job screen at load.
    QLabel *lblProduct_code = nullptr;
    QLabel *lblOp_seq_sub = nullptr;
    QLabel *lblprocess_code = nullptr;
    QLabel *lblEquipment_code = nullptr;
    QLabel *lblEmployee_su = nullptr;

    // False when the entry was opened without a loaded production record (it then refuses).
    bool hasRecord() const { return !m_refused; }

    void lsBigadongSSInit();
    void lsBigadongQuery();

    void setVisible(bool visible) override;

    // Handlers.
    void Form_Load();
    void cmdSave_Click() override;
    void Command14_Click() override;

protected:
    // Minutes the column cannot hold are refused with a notice; the cell keeps its value.
    bool acceptEntry(int row, const QString &typed) override;

private:
    QVector<qint64> m_loaded; // minutes per grid row as loaded
    bool m_refused = false;
};
