#pragma once
// Delete confirmation of the self-inspection. After the modal show, AA holds "Exit" (yes) or
// "Cancel" (no), and the self-inspection screen's lbldelete_type "OK" or empty.
#include "ui/FormRuntime.h"
#include "ui/Modal.h"

class frm_MSG_004 : public QWidget, public SingleForm<frm_MSG_004>, public Modal::Cancelable {
    Q_OBJECT
public:
    static inline QString AA;

    frm_MSG_004();

    QLabel *Lb_msg = nullptr;
    fpBtn *Command14 = nullptr; // yes
    fpBtn *Command1 = nullptr;  // no

    void cancelModal() override { Command1_Click(); }
    QString modalText() const override { return Lb_msg->text(); }

    void Form_Load();
    void Command14_Click();
    void Command1_Click();
};
