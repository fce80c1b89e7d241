#pragma once
// The terminal's clock held where a test puts it, so times on screen and in rows are known.
#include "foundation/Clock.h"

#include <QDateTime>

namespace FixedClock {

// Holds the clock at one moment until release() or the next hold.
inline void hold(const QDateTime &at)
{
    Clock::setSource([at] { return at; });
}

// The clock reads the test's own variable, so the test moves time by changing it.
inline void follow(const QDateTime &now)
{
    Clock::setSource([&now] { return now; });
}

// The real clock again.
inline void release() { Clock::setSource({}); }

// Holds the clock at one moment while in scope.
class Scope {
public:
    explicit Scope(const QDateTime &at) { hold(at); }
    ~Scope() { release(); }
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;
};

} // namespace FixedClock
