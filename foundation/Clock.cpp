#include "foundation/Clock.h"

#include <ctime>

namespace {
std::function<QDateTime()> g_source;
SystemClock::Setter g_setter;

bool realSetter(const QDateTime &when)
{
    timespec ts{};
    ts.tv_sec = when.toSecsSinceEpoch();
    return clock_settime(CLOCK_REALTIME, &ts) == 0;
}
} // namespace

QDateTime Clock::now() { return g_source ? g_source() : QDateTime::currentDateTime(); }
void Clock::setSource(std::function<QDateTime()> source) { g_source = std::move(source); }

bool SystemClock::set(const QDateTime &when) { return g_setter ? g_setter(when) : realSetter(when); }
void SystemClock::setSetter(Setter setter) { g_setter = std::move(setter); }
