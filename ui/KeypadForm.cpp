/*
 * Shared pieces of the keypad windows. setupForm makes a frameless window kept off the task bar,
 * optionally held inside the board. setupDisplay adds the Text2 display, addKey adds buttons that
 * run a given action, and addConfirmClose adds the confirm and close keys. Confirm, close and a
 * close by the window system all finish through keypadResult() and unloadKeypad(): confirm stores
 * the display's text, and the other two clear it.
 */
#include "ui/KeypadForm.h"

#include <QCloseEvent>

KeypadForm::KeypadForm(QWidget *parent) : QWidget(parent) {}

void KeypadForm::setupForm(const QRect &g, const QColor &back, Placement placement)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    keepOffTaskBar(this);
    setGeometry(g);
    // Applied after setGeometry so it acts on the final rectangle; with any other placement the
    // geometry stays as given.
    if (placement == Placement::InBoard) keepInBoard(this);
    setBackColor(this, back);
}

void KeypadForm::setupDisplay(const QRect &g, const QFont &font, bool readOnly)
{
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(g);
    Text2->setFont(font);
    Text2->setFrame(false);
    Text2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text2->setReadOnly(readOnly);
    // A read-only display takes no focus, so it changes only through the keys.
    if (readOnly) Text2->setFocusPolicy(Qt::NoFocus);
}

fpBtn *KeypadForm::addKey(const QString &name, const QString &face, const QRect &g, std::function<void()> action,
                          const QColor &back, const QColor &fore)
{
    auto *b = new fpBtn(this, name, face, g);
    // Faces longer than one character get 24 points and single ones 36, e.g. "확인" 24 and "7" 36.
    b->setFont(formFont(QStringLiteral("굴림"), face.size() > 1 ? 24 : 36, true));
    b->setBackColor(back);
    b->setForeColor(fore);
    // A key given no action has no connection.
    if (action) connect(b, &QAbstractButton::clicked, this, [action] { action(); });
    return b;
}

void KeypadForm::addConfirmClose(const QRect &confirmTwips, const QRect &closeTwips)
{
    Command13 = addKey(
        QStringLiteral("Command13"), QStringLiteral("확인"), confirmTwips, [this] { Command13_Click(); },
        QColor(0, 150, 80), QColor(255, 255, 255));
    Command14 = addKey(
        QStringLiteral("Command14"), QStringLiteral("닫기"), closeTwips, [this] { Command14_Click(); },
        QColor(210, 60, 60), QColor(255, 255, 255));
}

void KeypadForm::backspaceDisplay()
{
    const QString s = display();
    if (!s.isEmpty()) setDisplay(s.left(s.size() - 1));
}

void KeypadForm::Command13_Click()
{
    // With an empty display, confirm does nothing and the keypad stays open.
    if (display().isEmpty()) return;
    keypadResult() = display();
    unloadKeypad();
}

void KeypadForm::Command14_Click()
{
    // Close leaves an empty result, the same value the caller sees when nothing was entered.
    keypadResult().clear();
    unloadKeypad();
}

// A keypad closed by the window system must not leave the previous value for the caller.
void KeypadForm::closeEvent(QCloseEvent *e)
{
    e->accept();
    keypadResult().clear();
    unloadKeypad();
}
