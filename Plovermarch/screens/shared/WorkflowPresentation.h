#pragma once
// The words, symbols and colours in which every screen shows a workflow and a grade, so a card,
// the share text and a trend chart read alike. Constants; nothing is localised.

#include <string_view>

#include "verdicts/Suitability.h"
#include "verdicts/Workflow.h"

namespace plovermarch {

// "Software Development", "VM / Containers"…: the workflow's name on cards and charts.
std::string_view displayTitle(Workflow workflow);
// The symbol name drawn at the head of the workflow's card ("hammer", "film"…).
std::string_view iconName(Workflow workflow);
// One line saying what the workflow stands for.
std::string_view cardDescription(Workflow workflow);

// "Well suited", "Usable, with caveats", "Not well suited" or "Couldn't tell".
std::string_view label(Suitability suitability);
// The grade's colour as "#RRGGBB" (upper case), the same in both appearances; draw it through
// Color::fromHex.
std::string_view colorHex(Suitability suitability);

}  // namespace plovermarch
