#pragma once
// Short dates of chart labels, in English on the local calendar (the process's time zone):
// "Mar 5", "3:45 PM", "Mar 5, 3:45 PM". Pure apart from reading the time zone.

#include <string>

#include "data/Timestamp.h"

namespace plovermarch {

// Whether both fall on the same day of the local calendar.
bool sameLocalDay(Timestamp a, Timestamp b);

// The abbreviated month and the day: "Mar 5".
std::string monthDayText(Timestamp date);
// The hour on a 12-hour clock, the minute and "AM" or "PM": "3:45 PM", "12:05 AM".
std::string timeOfDayText(Timestamp date);
// "Mar 5, 3:45 PM".
std::string monthDayTimeText(Timestamp date);

}  // namespace plovermarch
