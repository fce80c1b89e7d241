#pragma once
// The terminal's clock and the system-clock setter, both replaceable so tests control time and
// never touch the machine's clock.
#include <functional>
#include <QDateTime>

namespace Clock {
QDateTime now();
void setSource(std::function<QDateTime()> source); // empty function restores the real clock
} // namespace Clock

namespace SystemClock {
using Setter = std::function<bool(const QDateTime &)>;
// Sets the PC's date and time; true when the system accepted it.
bool set(const QDateTime &when);
void setSetter(Setter setter); // empty function restores the real setter
} // namespace SystemClock
