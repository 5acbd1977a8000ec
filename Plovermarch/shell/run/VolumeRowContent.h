#pragma once
// What a row of the volume sidebar shows: pure functions beside the view.

#include <optional>
#include <string>
#include <string_view>

#include "data/Timestamp.h"
#include "data/VolumeInfo.h"

namespace plovermarch {

// Network first, then removable, else internal: a network share that reports itself
// removable still shows as networked.
std::string_view volumeSymbolName(const VolumeInfo& volume);
// The used share of the volume, 0 ... 1; 0 when nothing is used or the total is unknown.
double usedFraction(const VolumeInfo& volume);
// "245.11 GB free of 500.11 GB".
std::string freeSpaceText(const VolumeInfo& volume);
// "Measured yesterday" when the volume has a measurement; none hides the line.
std::optional<std::string> measuredText(const std::optional<Timestamp>& measured, Timestamp now);

// The rounded background of a sidebar row or of the history button.
enum class RowBackground { selected, hovered, clear };
// A selected row keeps its look under the pointer.
RowBackground rowBackground(bool selected, bool hovered);

}  // namespace plovermarch
