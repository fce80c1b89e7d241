#pragma once
// The screen's mouse pointer as one global state (hourglass or default), like the form runtime's.
// Setting the default twice, or the hourglass twice, changes nothing; routines that nest reset it
// exactly once. This layer keeps the state; the routine that changes the pointer on screen is
// installed from ui/ at start-up.
#include <functional>

namespace MousePointer {
void setHourglass();
void setDefault();
bool isHourglass();
// Called with true when the hourglass comes, false when it goes.
void setShower(std::function<void(bool hourglass)> shower);
} // namespace MousePointer
