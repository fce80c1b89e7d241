#pragma once
// Delete confirmation of the self-inspection. After the modal show, AA holds "Exit" (yes) or
// "Cancel" (no), and the self-inspection screen's lbldelete_type "OK" or empty.
#include "ui/YesNoDialog.h"

class frm_MSG_004 : public YesNoDialog, public SingleForm<frm_MSG_004> {
    Q_OBJECT
public:
    static inline QString AA;

    frm_MSG_004();

    void Command14_Click() override; // yes
    void Command1_Click() override;  // no
};
