#pragma once
// What every on-screen keypad shares: the display `Text2`, confirm `Command13`, close `Command14`
// and the result `KEYPAD_no`, which outlives the keypad's unload so the caller reads it after the
// modal show returns ("" = closed without a value).
//
//   class frmKeyX : public Keypad<frmKeyX> { Q_OBJECT public: frmKeyX(); ... };
//   const QString typed = frmKeyX::ask();
//   if (!typed.isEmpty()) use(typed);
#include "ui/FormRuntime.h"
#include "ui/Modal.h"

#include <functional>

class KeypadForm : public QWidget, public Modal::Cancelable {
    Q_OBJECT
public:
    QLineEdit *Text2 = nullptr; // display: the text typed so far
    fpBtn *Command13 = nullptr; // confirm
    fpBtn *Command14 = nullptr; // close

    QString result() const { return const_cast<KeypadForm *>(this)->keypadResult(); }
    void cancelModal() override { Command14_Click(); }

protected:
    explicit KeypadForm(QWidget *parent = nullptr);

    // Where a keypad opens: moved back inside the board where it would pass an edge, or at its
    // own place as laid out (a keypad whose keys all lie on the screen there).
    enum class Placement { InBoard, OwnPlace };
    // Borderless keypad form of the given size and place (twips), kept out of the taskbar.
    void setupForm(const QRect &twipsGeometry, const QColor &back, Placement placement = Placement::InBoard);
    // The display; read-only unless the keypad also takes typed text.
    void setupDisplay(const QRect &twipsGeometry, const QFont &font, bool readOnly = true);
    // A key of the keypad; a null action makes a blank key that does nothing.
    fpBtn *addKey(const QString &name, const QString &face, const QRect &twipsGeometry, std::function<void()> action,
                  const QColor &back = QColor(245, 245, 245), const QColor &fore = QColor(0, 0, 0));
    // Confirm and close, wired to the contract's handlers.
    void addConfirmClose(const QRect &confirmTwips, const QRect &closeTwips);

    QString display() const { return Text2->text(); }
    void setDisplay(const QString &s) { Text2->setText(s); }
    void appendDisplay(const QString &s) { Text2->setText(Text2->text() + s); }
    void backspaceDisplay();

    virtual void Command13_Click();
    virtual void Command14_Click();

    void closeEvent(QCloseEvent *e) override;

    virtual QString &keypadResult() = 0;
    virtual void unloadKeypad() = 0;
};

// Gives each keypad class its own lasting `KEYPAD_no` and its single instance.
template <class T> class Keypad : public KeypadForm, public SingleForm<T> {
public:
    static inline QString KEYPAD_no;

    // Shows the keypad modally at its place; returns what was confirmed, "" after a close.
    static QString ask()
    {
        KEYPAD_no.clear();
        Modal::show(SingleForm<T>::instance());
        return KEYPAD_no;
    }

protected:
    using KeypadForm::KeypadForm;
    QString &keypadResult() override { return KEYPAD_no; }
    void unloadKeypad() override { SingleForm<T>::unloadSelf(static_cast<T *>(this)); }
};
