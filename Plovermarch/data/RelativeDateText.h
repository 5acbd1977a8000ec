#pragma once
// How long ago (or ahead) a date lies, in English words: the largest calendar unit in which it
// differs from now (years, months, weeks, days, hours, minutes, seconds, counted on the local
// calendar), with the named forms for one unit back or ahead: "yesterday", "last week",
// "2 hours ago", "in 3 days", "now" within the same second. Reads the process's time zone.

#include <string>

#include "data/Timestamp.h"

namespace plovermarch {

std::string relativeDateText(Timestamp date, Timestamp now);

}  // namespace plovermarch
