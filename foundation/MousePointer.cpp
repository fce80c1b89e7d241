/*
 * One flag holds the pointer state. The shower is called only when the flag changes, so a repeated
 * set reaches the screen once.
 */
#include "foundation/MousePointer.h"

namespace {
bool g_hourglass = false;
std::function<void(bool)> g_shower;
} // namespace

void MousePointer::setHourglass()
{
    if (g_hourglass) return;
    g_hourglass = true;
    if (g_shower) g_shower(true);
}

void MousePointer::setDefault()
{
    if (!g_hourglass) return;
    g_hourglass = false;
    if (g_shower) g_shower(false);
}

bool MousePointer::isHourglass() { return g_hourglass; }

void MousePointer::setShower(std::function<void(bool)> shower) { g_shower = std::move(shower); }
