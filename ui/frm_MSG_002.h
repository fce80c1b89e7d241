#pragma once
// Quit confirmation. After the modal show, AA holds "Exit" (left key) or "Cancel" (right key);
// it outlives the dialog and keeps its last value until a key sets it again.
//   Modal::show(frm_MSG_002::instance());
//   if (frm_MSG_002::AA == QLatin1String("Exit")) endProgram();
#include "ui/FormRuntime.h"
#include "ui/Modal.h"

class frm_MSG_002 : public QWidget, public SingleForm<frm_MSG_002>, public Modal::Cancelable {
    Q_OBJECT
public:
    static inline QString AA;

    frm_MSG_002();

    QLabel *Lb_msg = nullptr;
    fpBtn *Command14 = nullptr;  // yes: "Exit"
    fpBtn *Command1 = nullptr;   // no: "Cancel"

    void cancelModal() override { Command1_Click(); }
    QString modalText() const override { return Lb_msg->text(); }

    // Shows the dialog modally; true when the user answered "Exit".
    static bool confirmExit();

private:
    void Form_Load();
    void Command14_Click();
    void Command1_Click();
};
