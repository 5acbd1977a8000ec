/*
 * Converts tabs to their labels and back, and chooses which tabs to offer.
 */
#include "screens/results/ResultsTab.h"

#include "verdicts/RawValueLookup.h"

namespace plovermarch {

std::string_view rawValue(ResultsTab tab) {
    switch (tab) {
        case ResultsTab::verdicts:
            return "Verdicts";
        case ResultsTab::details:
            return "Details";
        case ResultsTab::trend:
            return "Trend";
    }
    // Reached only by a value outside the enum.
    return "";
}

std::optional<ResultsTab> resultsTabFromRaw(std::string_view raw) {
    return caseFromRaw(allResultsTabs, raw);
}

std::vector<ResultsTab> offeredTabs(std::size_t comparableRunCount) {
    // The count includes the shown run itself, so 2 means one other run to plot beside it.
    if (comparableRunCount >= 2) return {allResultsTabs.begin(), allResultsTabs.end()};
    return {ResultsTab::verdicts, ResultsTab::details};
}

}  // namespace plovermarch
