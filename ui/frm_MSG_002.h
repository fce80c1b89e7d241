#pragma once
// Quit confirmation. After the modal show, AA holds "Exit" (left key) or "Cancel" (right key);
// it outlives the dialog and keeps its last value until a key sets it again.
//   Modal::show(frm_MSG_002::instance());
//   if (frm_MSG_002::AA == QLatin1String("Exit")) endProgram();
#include "ui/YesNoDialog.h"

class frm_MSG_002 : public YesNoDialog, public SingleForm<frm_MSG_002> {
    Q_OBJECT
public:
    static inline QString AA;

    frm_MSG_002();

    // Shows the dialog modally; true when the user answered "Exit".
    static bool confirmExit();

private:
    void Form_Load();
    void Command14_Click() override; // "Exit"
    void Command1_Click() override;  // "Cancel"
};
