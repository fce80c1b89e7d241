#pragma once
// Information dialog: one message and an OK key. The caller writes Lb_msg, then shows it modally.
//   frm_MSG_001::instance()->Lb_msg->setText(QStringLiteral("..."));
//   Modal::show(frm_MSG_001::instance());
#include "ui/FormRuntime.h"
#include "ui/Modal.h"

class frm_MSG_001 : public QWidget, public SingleForm<frm_MSG_001>, public Modal::Cancelable {
    Q_OBJECT
public:
    frm_MSG_001();

    QLabel *Lb_msg = nullptr;
    fpBtn *Command14 = nullptr; // OK

    void cancelModal() override { Command14_Click(); }
    QString modalText() const override { return Lb_msg->text(); }

    // Shows `message` modally; returns after OK.
    static void showMessage(const QString &message);

private:
    void Form_Load();
    void Command14_Click();
};
