#pragma once
// Continue-entry dialog: Yes opens a further production record of the order in lblseq (and puts
// the order back in progress); No answers "Cancel". After the modal show, lvOp_seq_sub holds the
// new record's key when Yes succeeded, else it is empty.
//   frm_MSG_003::instance()->lblseq->setText(seq);
//   Modal::show(frm_MSG_003::instance());
//   if (!frm_MSG_003::lvOp_seq_sub.isEmpty()) ...
#include "ui/FormRuntime.h"
#include "ui/Modal.h"

class frm_MSG_003 : public QWidget, public SingleForm<frm_MSG_003>, public Modal::Cancelable {
    Q_OBJECT
public:
    static inline QString AA;          // "Cancel" after No; Yes leaves it
    static inline QString lvOp_seq_sub; // the new record's key after a successful Yes

    frm_MSG_003();

    QLabel *lblseq = nullptr;    // hidden: the work order's seq, set by the opener
    QLabel *Lb_msg = nullptr;
    fpBtn *Command14 = nullptr;  // Yes
    fpBtn *Command1 = nullptr;   // No

    void cancelModal() override { Command1_Click(); }
    QString modalText() const override { return Lb_msg->text(); }

    void Command14_Click();
    void Command1_Click();

private:
    void Form_Load();
};
