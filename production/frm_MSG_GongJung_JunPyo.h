#pragma once
// Process-ticket copies: asks whether to print and takes the number of copies from the numeric
// keypad. After the modal show, AA is "GO" (then JunPyo_Count holds the copies) or "Cancel";
// both outlive the dialog and keep their values until a key sets them again.
#include "ui/FormRuntime.h"
#include "ui/Modal.h"

#include <QtGlobal>

class frm_MSG_GongJung_JunPyo : public QWidget, public SingleForm<frm_MSG_GongJung_JunPyo>, public Modal::Cancelable {
    Q_OBJECT
public:
    static inline QString AA;
    static inline qint32 JunPyo_Count = 0;

    frm_MSG_GongJung_JunPyo();

    QLabel *Lb_msg = nullptr;
    QLabel *lblCntCaption = nullptr; // "출력 수량"
    TouchLabel *lblCnt = nullptr;    // the count; tap: numeric keypad
    fpBtn *Command14 = nullptr;      // 확인
    fpBtn *Command1 = nullptr;       // 취소

    void cancelModal() override { Command1_Click(); }
    QString modalText() const override { return Lb_msg->text(); }

    // A keypad entry as a count of copies: digits only, 1 to the 32-bit maximum; 0 when refused.
    static qint32 copiesOf(const QString &keypadText);
    // Empty when the entry is a count of copies; otherwise the notice refusing it: the dialog's
    // own for no count or 0, the one naming the value for anything else.
    static QString refusalOf(const QString &keypadText);

    void lblCnt_Click();
    void Command14_Click();
    void Command1_Click();

private:
    void Form_Load();
};
