// The test build of the terminal: the shipped program plus what black-box tests need of it.
//   TERMINAL_AUTO_ANSWER       every box is answered with its first button
//   TERMINAL_MSGBOX_LOG=FILE   one line per box: title, icon, text (line ends escaped)
//   TERMINAL_EXIT_AFTER_START  1: print "board shown" and end; 2: print it and keep running
#include "app/TerminalMain.h"
#include "foundation/MsgBox.h"

#include <cstdio>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QTimer>

namespace {
void traceBox(const MsgBox::Shown &s)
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

int main(int argc, char **argv)
{
    TerminalHooks hooks;
    hooks.started = [](QApplication &) {
        if (qEnvironmentVariableIsSet("TERMINAL_AUTO_ANSWER")) MsgBox::setAutoAnswer(true);
        MsgBox::setObserver(traceBox);
    };
    hooks.boardShown = [] {
        const int hook = qEnvironmentVariableIntValue("TERMINAL_EXIT_AFTER_START");
        if (hook != 1 && hook != 2) return;
        std::fputs("board shown\n", stdout);
        std::fflush(stdout);
        if (hook == 1) QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    };
    return terminalMain(argc, argv, hooks);
}
