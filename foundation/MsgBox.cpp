#include "foundation/MsgBox.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>
#include <QTextStream>

namespace MsgBox {
namespace {
QQueue<Button> g_answers;
QList<Shown> g_history;
bool g_autoAnswer = qEnvironmentVariableIsSet("TERMINAL_AUTO_ANSWER");

QList<Button> buttonsOf(Buttons b)
{
    switch (b) {
    case OkOnly: return {Ok};
    case OkCancel: return {Ok, Cancel};
    case AbortRetryIgnore: return {Abort, Retry, Ignore};
    case YesNoCancel: return {Yes, No, Cancel};
    case YesNo: return {Yes, No};
    case RetryCancel: return {Retry, Cancel};
    }
    return {Ok};
}

QMessageBox::StandardButton standardOf(Button b)
{
    switch (b) {
    case Ok: return QMessageBox::Ok;
    case Cancel: return QMessageBox::Cancel;
    case Abort: return QMessageBox::Abort;
    case Retry: return QMessageBox::Retry;
    case Ignore: return QMessageBox::Ignore;
    case Yes: return QMessageBox::Yes;
    case No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// A process started by a test can leave a trace of its boxes in a file the test names.
void traceToFile(const Shown &s)
{
    const QString path = qEnvironmentVariable("TERMINAL_MSGBOX_LOG");
    if (path.isEmpty()) return;
    QFile f(path);
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Utf8);
    QString text = s.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\\r\\n")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    out << s.title << '\t' << int(s.icon) << '\t' << text << '\n';
}
} // namespace

QString appTitle()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("terminal") : name;
}

Button show(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    Shown s{text, title.isEmpty() ? appTitle() : title, icon, buttons, Ok};
    const QList<Button> choices = buttonsOf(buttons);
    if (!g_answers.isEmpty()) {
        s.answer = g_answers.dequeue();
    } else if (g_autoAnswer || !qobject_cast<QApplication *>(QCoreApplication::instance())) {
        s.answer = choices.first();
    } else {
        QMessageBox box;
        box.setWindowTitle(s.title);
        box.setText(text);
        switch (icon) {
        case NoIcon: box.setIcon(QMessageBox::NoIcon); break;
        case Information: box.setIcon(QMessageBox::Information); break;
        case Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Critical: box.setIcon(QMessageBox::Critical); break;
        case Question: box.setIcon(QMessageBox::Question); break;
        }
        QMessageBox::StandardButtons sb;
        for (Button b : choices) sb |= standardOf(b);
        box.setStandardButtons(sb);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.exec();
        s.answer = choices.first();
        for (Button b : choices)
            if (box.clickedButton() == box.button(standardOf(b))) s.answer = b;
        if (!box.clickedButton() && choices.contains(Cancel)) s.answer = Cancel;
    }
    g_history << s;
    traceToFile(s);
    return s.answer;
}

void setNextAnswer(Button answer) { g_answers.enqueue(answer); }
void setAutoAnswer(bool on) { g_autoAnswer = on; }
QList<Shown> history() { return g_history; }
void clearHistory() { g_history.clear(); g_answers.clear(); }

} // namespace MsgBox
