#pragma once
// The five-second countdown of the auto-start and auto-end dialogs without their widgets.
#include <QString>

namespace Countdown {

enum class Outcome {
    None,     // still counting (or never shown)
    Accepted, // the countdown ran out
    Rejected, // cancelled
};

struct State {
    QString shown = QStringLiteral("5"); // what Lb_Sec shows
    int lvSec = 4;                       // seconds still to show
    // One tick: shows lvSec, counts down; true when the count was already at 0 (the end).
    bool tick();
};

// Milliseconds between ticks (1000); tests shorten it so they do not wait five seconds.
int tickMs();
void setTickMs(int ms); // 0 or less restores 1000

} // namespace Countdown
