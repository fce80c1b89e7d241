#pragma once
// What the auto-start and auto-end dialogs share: the three-line message with the seconds in red
// over its blanks, a 1000 ms tick that counts five seconds down, and the cancel key. The outcome
// goes to the target screen's lvStartPop and stays in the dialog's own Result after it unloads.
#include "production/Countdown.h"
#include "ui/FormRuntime.h"
#include "ui/Modal.h"

#include <QStringList>

class QTimer;

class CountdownForm : public QWidget, public Modal::Cancelable {
    Q_OBJECT
public:
    QLabel *Lb_msg = nullptr;
    QLabel *Lb_Sec = nullptr;   // seconds left, over the blanks of the first line
    QTimer *Timer2 = nullptr;   // the tick
    fpBtn *Command14 = nullptr; // cancel

    int lvSec() const { return m_state.lvSec; }

    void cancelModal() override { Command14_Click(); }
    QString modalText() const override { return Lb_msg->text(); }

    // Handlers.
    void Timer2_Timer();
    void Command14_Click();

protected:
    CountdownForm(const QString &name, const QStringList &message);
    void Form_Load();
    // The outcome reaches the target screen and the dialog's result; then the dialog unloads.
    virtual void finish(Countdown::Outcome outcome) = 0;

private:
    QString m_message;
    Countdown::State m_state;
    Sizer *m_sizer = nullptr;
};

// Each dialog its own lasting Result (None until a showing ends) and its single instance.
template <class T> class CountdownOf : public CountdownForm, public SingleForm<T> {
public:
    static inline Countdown::Outcome Result = Countdown::Outcome::None;

protected:
    using CountdownForm::CountdownForm;
    void end(Countdown::Outcome outcome)
    {
        Result = outcome;
        SingleForm<T>::unloadSelf(static_cast<T *>(this));
    }
};
