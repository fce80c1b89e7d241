#pragma once
// The screen's mouse pointer as one global state (hourglass or default), like the form runtime's.
// Setting the default twice, or the hourglass twice, changes nothing; routines that nest reset it
// exactly once.
namespace MousePointer {
void setHourglass();
void setDefault();
bool isHourglass();
} // namespace MousePointer
