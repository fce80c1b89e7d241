#pragma once
// The one seam every modal form of the program goes through (dialogs, keypads, pickers). Tests
// queue scripts in advance (setNextScript) that press the form's real buttons; nothing then waits
// on a real modal loop.
#include <functional>
#include <QString>
#include <QStringList>

class QWidget;

namespace Modal {

// A form that knows what its own close key does. Auto mode, and a script that leaves the form
// open, end the showing through it; forms without it are simply closed.
class Cancelable {
public:
    virtual ~Cancelable() = default;
    virtual void cancelModal() = 0;
    // What the form says, for the history (the information dialog's message).
    virtual QString modalText() const { return QString(); }
};

using Script = std::function<void(QWidget *form)>;

// Shows `form` modally and returns when it is hidden or destroyed (real event loop). With a script
// queued, the form is shown without a loop, the script runs (presses keys, confirms, closes) and
// show() returns; a form the script left open is cancelled first. With auto mode on and no script
// queued, the form is cancelled at once as if its close key was pressed.
void show(QWidget *form);

// Test seam. Scripts are used first, in order; nested showings take the next one.
void setNextScript(Script script);
void setAutoClose(bool on);
int pendingScripts();
void clearScripts();

// Every showing: "objectName" or "objectName: text" when the form tells its text.
QStringList history();
void clearHistory();

} // namespace Modal
