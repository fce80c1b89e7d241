#pragma once
// The one seam every message box of the program goes through. Tests queue answers in advance
// (setNextAnswer) and read what was shown (history); nothing then waits on a real modal loop.
// This layer has no widgets: the program installs the routine that really shows a box
// (setPresenter, from ui/) at start-up; without one, a box is answered with its first button.
#include <functional>
#include <QList>
#include <QString>

namespace MsgBox {

enum Icon { NoIcon, Information, Exclamation, Critical, Question };
// Answer values as the platform's message box numbers them.
enum Button { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
enum Buttons { OkOnly, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

struct Shown {
    QString text;
    QString title;
    Icon icon;
    Buttons buttons;
    Button answer;
    // With setShowQueued on: the queued answer, pressed on the box really shown (0: none).
    Button press = Button(0);
};

// Shows a box and returns the pressed button. An empty title means the application's title.
Button show(const QString &text, Buttons buttons = OkOnly, Icon icon = NoIcon, const QString &title = QString());

// Title the platform gives a box without a title of its own (the application's product name).
QString appTitle();
// The buttons of a set, first (default) one first.
QList<Button> buttonsOf(Buttons buttons);

// Shows the box for real and returns the pressed button (text, title, icon and buttons are set).
using Presenter = std::function<Button(const Shown &)>;
void setPresenter(Presenter presenter); // empty: no box is shown, the first button answers
// Called after every box with what was shown and answered.
using Observer = std::function<void(const Shown &)>;
void setObserver(Observer observer);

// Test seam: queued answers are used first, in order. With auto-answer on, a box without a queued
// answer is answered with its first button instead of being shown.
void setNextAnswer(Button answer);
void setAutoAnswer(bool on);
// With this on, a queued answer is given by pressing its button on the box really shown (the
// presenter's), so a test sees what a shown and closed box does to the program.
void setShowQueued(bool on);
QList<Shown> history();
void clearHistory();

} // namespace MsgBox
