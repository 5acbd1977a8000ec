#pragma once
// Short dates of chart labels in a locale's own forms, on the local calendar (the process's time
// zone): its best pattern for month and day ("Mar 5", "5. März"), for hour and minute ("3:45 PM",
// "15:45"), and for both ("Mar 5, 3:45 PM", "5. März, 15:45"). Empty when the locale data cannot
// make the form. Main thread only (the forms are made once per locale and kept).

#include <QLocale>
#include <string>

#include "data/Timestamp.h"

namespace plovermarch {

// Whether both fall on the same day of the local calendar.
bool sameLocalDay(Timestamp a, Timestamp b);

// The abbreviated month and the day.
std::string monthDayText(Timestamp date, const QLocale& locale);
// The hour and the minute, on the locale's clock (with its day-period marker where it has one).
std::string timeOfDayText(Timestamp date, const QLocale& locale);
// The abbreviated month, the day, the hour and the minute.
std::string monthDayTimeText(Timestamp date, const QLocale& locale);

}  // namespace plovermarch
