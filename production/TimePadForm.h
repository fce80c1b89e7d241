#pragma once
// What the start and end time pads share: the title, the HH:MM display on its white box, the
// digit keys cmdNum(0..9), backspace, confirm cmdSave and close Command14, and the four labels
// copied from the running-job screen. Like a keypad, each pad loads afresh on every showing and
// leaves its result in KEYPAD_no: the accepted time as typed, or "" after a close, a rejection or
// an incomplete entry.
#include "ui/FormRuntime.h"
#include "ui/Modal.h"

#include <QString>

class TimePadForm : public QWidget, public Modal::Cancelable {
    Q_OBJECT
public:
    QLabel *lblTitle = nullptr;
    QLabel *Shape12 = nullptr; // the display's box
    fpBtn *cmdNum[10] = {};    // digit keys, index = digit
    fpBtn *cmdBackSpace = nullptr;
    fpBtn *cmdBlank = nullptr;  // the key without an action
    fpBtn *cmdSave = nullptr;   // confirm
    fpBtn *Command14 = nullptr; // close

    // Hidden labels filled at load; nothing reads them afterwards.
    QLabel *lblProduct_code = nullptr;
    QLabel *lblOp_seq_sub = nullptr;
    QLabel *lblProcess_code = nullptr;
    QLabel *lblJakupdate = nullptr;

    QString displayText() const;

    void cancelModal() override { Command14_Click(); }

    // Handlers.
    void cmdNum_Click(int Index);
    void cmdBackSpace_Click();
    void cmdSave_Click();
    void Command14_Click();

protected:
    TimePadForm(const QString &name, const QString &title, const QString &displayName);

    void Form_Load();
    QLabel *display() const { return m_display; }
    // The check of the display: the rejection message (and rejected()) when it fails, silence
    // when the minutes are incomplete.
    bool checkTime();
    // The pad's rejection text and what a rejected or accepted time does; the pad closes afterwards.
    virtual QString rejectedText() const = 0;
    // Whether only a whole HH:MM passes the check.
    virtual bool wholeTimeOnly() const { return false; }
    virtual void rejected() {}
    virtual void accepted(const QString &time) = 0;
    virtual QString &keypadResult() = 0;
    virtual void unloadPad() = 0;

private:
    QLabel *m_display = nullptr;
    Sizer *m_sizer = nullptr;
};

// Each pad class gets its own lasting KEYPAD_no and its single instance.
template <class T> class TimePadOf : public TimePadForm, public SingleForm<T> {
public:
    static inline QString KEYPAD_no;

protected:
    using TimePadForm::TimePadForm;
    QString &keypadResult() override { return KEYPAD_no; }
    void unloadPad() override { SingleForm<T>::unloadSelf(static_cast<T *>(this)); }
};
