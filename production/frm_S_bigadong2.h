#pragma once
// Downtime entry of the running job: every downtime reason with the minutes stored for the
// running production record; minutes from the numeric keypad; one transaction saves the reasons
// whose minutes changed.
#include "foundation/ModBas.h"
#include "ui/FormRuntime.h"
#include "ui/Modal.h"

#include <QVector>

class clsSpread;
class fpSpread;
class Sizer;

class frm_S_bigadong2 : public QWidget, public SingleForm<frm_S_bigadong2>, public Modal::Cancelable {
    Q_OBJECT
public:
    frm_S_bigadong2();
    ~frm_S_bigadong2() override;

    fpSpread *ss = nullptr;
    fpBtn *cmdSave = nullptr;   // confirm
    fpBtn *Command14 = nullptr; // close without saving

    // Hidden labels copied from the running-job screen at load.
    QLabel *lblProduct_code = nullptr;
    QLabel *lblOp_seq_sub = nullptr;
    QLabel *lblprocess_code = nullptr;
    QLabel *lblEquipment_code = nullptr;
    QLabel *lblEmployee_su = nullptr;

    clsSpread *CS1 = nullptr;

    // False when the entry was opened without a loaded production record (it then refuses).
    bool hasRecord() const { return !m_refused; }

    void lsBigadongSSInit();
    void lsBigadongQuery();

    void cancelModal() override { Command14_Click(); }
    void setVisible(bool visible) override;

    // Handlers.
    void Form_Load();
    void ss_Click(int Col, int Row);
    void cmdSave_Click();
    void Command14_Click();

private:
    QVector<qint64> m_loaded; // minutes per grid row as loaded
    bool m_refused = false;
    Sizer *m_sizer = nullptr;
};
