#pragma once
// The small yes/no dialogs' common skeleton: a blue always-on-top box with a message, a "예" key
// (Command14) and an "아니오" key (Command1), placed at the board's 35 % point. Each dialog keeps
// its own answer and says what its keys do.
#include "ui/FormRuntime.h"
#include "ui/Modal.h"

class YesNoDialog : public QWidget, public Modal::Cancelable {
    Q_OBJECT
public:
    QLabel *Lb_msg = nullptr;
    fpBtn *Command14 = nullptr; // yes
    fpBtn *Command1 = nullptr;  // no

    // Closing the dialog any other way answers no.
    void cancelModal() override { Command1_Click(); }
    QString modalText() const override { return Lb_msg->text(); }

protected:
    // The message label in twips; the keys sit below it in the same place on every dialog.
    YesNoDialog(const QString &objectName, const QRect &messageTwips, const QString &message = QString(),
                Qt::Alignment messageAlign = Qt::AlignLeft | Qt::AlignTop);

    virtual void Command14_Click() = 0;
    virtual void Command1_Click() = 0;
};
