/*
 * Shows a message box through the installed presenter, unless answers are queued or auto-answer is
 * on. Every box shown is recorded in a history and passed to the observer. Queued answers are used
 * in order, one per box; clearHistory drops both the history and any answers still queued.
 */
#include "foundation/MsgBox.h"

#include <QCoreApplication>
#include <QQueue>

namespace MsgBox {
namespace {
QQueue<Button> g_answers;
QList<Shown> g_history;
bool g_autoAnswer = false;
bool g_showQueued = false;
Presenter g_presenter;
Observer g_observer;
} // namespace

// The first button listed becomes the automatic answer, so AbortRetryIgnore gives Abort; a set not
// listed falls back to Ok.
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

QString appTitle()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("terminal") : name;
}

Button show(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    Shown s{text, title.isEmpty() ? appTitle() : title, icon, buttons, Ok};
    // A queued answer comes before the presenter. When showQueued is on and a presenter is
    // installed, the box is still presented with the queued answer as its press, and the
    // presenter's return becomes the answer.
    if (!g_answers.isEmpty()) {
        s.answer = g_answers.dequeue();
        if (g_showQueued && g_presenter) {
            s.press = s.answer;
            s.answer = g_presenter(s);
        }
    } else if (g_autoAnswer || !g_presenter)
        s.answer = buttonsOf(buttons).first();
    else
        s.answer = g_presenter(s);
    g_history << s;
    if (g_observer) g_observer(s);
    return s.answer;
}

void setPresenter(Presenter presenter) { g_presenter = std::move(presenter); }
void setObserver(Observer observer) { g_observer = std::move(observer); }
void setNextAnswer(Button answer) { g_answers.enqueue(answer); }
void setAutoAnswer(bool on) { g_autoAnswer = on; }
void setShowQueued(bool on) { g_showQueued = on; }
QList<Shown> history() { return g_history; }
void clearHistory()
{
    g_history.clear();
    g_answers.clear();
}

} // namespace MsgBox
