#pragma once
// Continue-entry dialog: Yes opens a further production record of the order in lblseq (and puts
// the order back in progress); No answers "Cancel". After the modal show, lvOp_seq_sub holds the
// new record's key when Yes succeeded, else it is empty.
//   frm_MSG_003::instance()->lblseq->setText(seq);
//   Modal::show(frm_MSG_003::instance());
//   if (!frm_MSG_003::lvOp_seq_sub.isEmpty()) ...
#include "ui/YesNoDialog.h"

class frm_MSG_003 : public YesNoDialog, public SingleForm<frm_MSG_003> {
    Q_OBJECT
public:
    static inline QString AA;           // "Cancel" after No; Yes leaves it
    static inline QString lvOp_seq_sub; // the new record's key after a successful Yes

    frm_MSG_003();

    QLabel *lblseq = nullptr; // hidden: the work order's seq, set by the opener

    void Command14_Click() override; // Yes
    void Command1_Click() override;  // No

private:
    void Form_Load();
};
