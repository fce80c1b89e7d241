/*
 * Counts a dialog's seconds down one tick at a time, with a tick interval shared across the
 * process.
 */
#include "production/Countdown.h"

namespace Countdown {

namespace {
int g_tickMs = 1000;
}

bool State::tick()
{
    shown = QString::number(lvSec);
    const bool last = lvSec == 0;
    --lvSec;
    return last;
}

int tickMs() { return g_tickMs; }
void setTickMs(int ms) { g_tickMs = ms > 0 ? ms : 1000; }

} // namespace Countdown
