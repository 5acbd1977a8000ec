#pragma once
// The tabs of the results screen. The raw value is also the label shown in the picker.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace plovermarch {

enum class ResultsTab { verdicts, details, trend };

inline constexpr std::array<ResultsTab, 3> allResultsTabs = {
    ResultsTab::verdicts, ResultsTab::details, ResultsTab::trend};

// "Verdicts", "Details" or "Trend".
std::string_view rawValue(ResultsTab tab);
// Exactly one of the three raw values; anything else gives none.
std::optional<ResultsTab> resultsTabFromRaw(std::string_view raw);

// The tabs the picker offers: Trend only once there is an earlier run to compare with.
std::vector<ResultsTab> offeredTabs(std::size_t comparableRunCount);

}  // namespace plovermarch
