#pragma once
// What the idle pane and its first-run explainer show: pure functions beside the views.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/VolumeInfo.h"
#include "verdicts/Suitability.h"
#include "verdicts/Workflow.h"

namespace plovermarch {

struct IdlePaneContent {
    bool explainerDue;  // the explainer in place of the title
    std::optional<std::string> note;
    std::string prompt;  // the last line
};

// The explainer is due until the user dismissed it once, and never beside a note.
IdlePaneContent idlePaneContent(const std::optional<VolumeInfo>& volume,
                                const std::optional<std::string>& note, bool hasSeenIntro);

// "Software Dev", "Photo", ... "Server".
std::string_view workflowShortName(Workflow workflow);
// Every workflow's short name in catalogue order, joined by " · ".
std::string explainerWorkflowsText();

struct LegendEntry {
    Suitability suitability;
    std::string_view label;     // "Well suited"
    std::string_view colorHex;  // "#34C759"
};
// The legend's entry of a grade ("Couldn't tell" for unknown).
LegendEntry legendEntry(Suitability suitability);
// The explainer's legend: suitable, marginal and unsuitable; unknown is never shown.
std::vector<LegendEntry> explainerLegend();

}  // namespace plovermarch
