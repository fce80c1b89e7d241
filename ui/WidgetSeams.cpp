#include "ui/WidgetSeams.h"

#include "foundation/DownLoad.h"
#include "foundation/MousePointer.h"
#include "foundation/MsgBox.h"
#include "ui/FormRuntime.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

QMessageBox::StandardButton standardOf(MsgBox::Button b)
{
    switch (b) {
    case MsgBox::Ok: return QMessageBox::Ok;
    case MsgBox::Cancel: return QMessageBox::Cancel;
    case MsgBox::Abort: return QMessageBox::Abort;
    case MsgBox::Retry: return QMessageBox::Retry;
    case MsgBox::Ignore: return QMessageBox::Ignore;
    case MsgBox::Yes: return QMessageBox::Yes;
    case MsgBox::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon iconOf(MsgBox::Icon icon)
{
    switch (icon) {
    case MsgBox::NoIcon: return QMessageBox::NoIcon;
    case MsgBox::Information: return QMessageBox::Information;
    case MsgBox::Exclamation: return QMessageBox::Warning;
    case MsgBox::Critical: return QMessageBox::Critical;
    case MsgBox::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The box as the touch dialogs look: their message font and keys a finger hits.
void touchLook(QMessageBox &box)
{
    box.setFont(formFont(QStringLiteral("굴림"), 18, true));
    for (QAbstractButton *b : box.buttons()) {
        b->setFont(formFont(QStringLiteral("굴림"), 24, true));
        b->setMinimumSize(twipsSize(2100, 1000));
    }
}

MsgBox::Button present(const MsgBox::Shown &s)
{
    const QList<MsgBox::Button> choices = MsgBox::buttonsOf(s.buttons);
    // Without widgets (a program that made no QApplication) there is nothing to show.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return choices.first();
    QMessageBox box;
    box.setWindowTitle(s.title);
    box.setText(s.text);
    box.setIcon(iconOf(s.icon));
    QMessageBox::StandardButtons sb;
    for (MsgBox::Button b : choices) sb |= standardOf(b);
    box.setStandardButtons(sb);
    touchLook(box);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // A box is no window of the program's own: closing it while only tool windows are shown (the
    // sign-in form before the board) must not end the program.
    box.setAttribute(Qt::WA_QuitOnClose, false);
    if (s.press)
        QTimer::singleShot(0, &box, [&box, b = standardOf(s.press)] {
            if (QAbstractButton *pressed = box.button(b)) pressed->click();
        });
    box.exec();
    MsgBox::Button answer = choices.first();
    for (MsgBox::Button b : choices)
        if (box.clickedButton() == box.button(standardOf(b))) answer = b;
    if (!box.clickedButton() && choices.contains(MsgBox::Cancel)) answer = MsgBox::Cancel;
    return answer;
}

// The input box: a prompt, a line holding the offered text, OK and Cancel; Cancel answers "".
QString askText(const QString &prompt, const QString &title, const QString &offered)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return offered;
    QInputDialog box;
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(title);
    QString label = prompt;
    box.setLabelText(label.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setTextValue(offered);
    box.setFont(formFont(QStringLiteral("굴림"), 18, true));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setAttribute(Qt::WA_QuitOnClose, false);
    // Setting the label has built the box's buttons.
    for (QAbstractButton *b : box.findChildren<QAbstractButton *>()) {
        b->setFont(formFont(QStringLiteral("굴림"), 24, true));
        b->setMinimumSize(twipsSize(2100, 1000));
    }
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

void showPointer(bool hourglass)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return;
    if (hourglass)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

} // namespace

void WidgetSeams::install()
{
    MsgBox::setPresenter(present);
    DownLoad::setInputBox(askText);
    MousePointer::setShower(showPointer);
}
