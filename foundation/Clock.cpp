/*
 * Routes Clock::now and SystemClock::set through replaceable functions held at file scope, falling
 * back to the real clock and Platform's setter when none is installed.
 */
#include "foundation/Clock.h"

#include "foundation/Platform.h"

namespace {
std::function<QDateTime()> g_source;
SystemClock::Setter g_setter;
} // namespace

// An empty std::function tests false, so installing an empty source brings back currentDateTime.
QDateTime Clock::now() { return g_source ? g_source() : QDateTime::currentDateTime(); }
void Clock::setSource(std::function<QDateTime()> source) { g_source = std::move(source); }

bool SystemClock::set(const QDateTime &when) { return g_setter ? g_setter(when) : Platform::setSystemClock(when); }
void SystemClock::setSetter(Setter setter) { g_setter = std::move(setter); }
