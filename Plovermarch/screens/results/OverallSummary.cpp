/*
 * Tallies the verdicts and returns the sentence of the first test that holds. The order of the
 * tests carries meaning, since several can hold for the same list and the later ones rely on the
 * earlier ones having failed.
 */
#include "screens/results/OverallSummary.h"

#include <algorithm>

#include "data/NumberText.h"

namespace plovermarch {

namespace {

bool isSmallFileWorkflow(Workflow workflow) {
    return workflow == Workflow::softwareDevelopment || workflow == Workflow::photoLightroom ||
           workflow == Workflow::audioDAW;
}

// Here marginal and unknown count as a shortfall just as unsuitable does. A small-file workflow
// that is absent from the list does not.
bool suitedForVideoOnly(const std::vector<WorkflowVerdict>& verdicts) {
    const auto suitable = [](const WorkflowVerdict& v) {
        return v.suitability == Suitability::suitable;
    };
    const bool video = std::any_of(verdicts.begin(), verdicts.end(), [&](const auto& v) {
        return v.workflow == Workflow::videoEditing && suitable(v);
    });
    const bool smallFileShortfall = std::any_of(verdicts.begin(), verdicts.end(), [&](const auto& v) {
        return isSmallFileWorkflow(v.workflow) && !suitable(v);
    });
    return video && smallFileShortfall;
}

std::int64_t countOf(const std::vector<WorkflowVerdict>& verdicts, Suitability suitability) {
    return std::count_if(verdicts.begin(), verdicts.end(),
                         [&](const auto& v) { return v.suitability == suitability; });
}

}  // namespace

std::string overallSummary(const std::vector<WorkflowVerdict>& verdicts) {
    const auto total = static_cast<std::int64_t>(verdicts.size());
    const std::int64_t suited = countOf(verdicts, Suitability::suitable);
    const std::int64_t unsuited = countOf(verdicts, Suitability::unsuitable);
    // Must come before the two comparisons with total: with no verdicts, 0 == 0 would claim a fit
    // for all 0 workflows.
    if (total == 0) return "";
    if (suited == total) return "Well suited to all " + formatInteger(total) + " workflows tested.";
    if (unsuited == total) {
        return "Not suited to the workflows tested — fine for capacity, not speed.";
    }
    // Tested before the majority check: with video suited and four others unsuited, including a
    // small-file one, 1 < 4 would also hold below, but this sentence wins.
    if (suitedForVideoOnly(verdicts)) {
        return "Suited to sustained video; latency-bound for the small-file workflows.";
    }
    // A tie falls through to the last sentence: 2 suited, 2 unsuited and 1 marginal give "Well
    // suited to 2 of 5 workflows".
    if (suited < unsuited) return "Suited to light work; latency-bound where it matters most.";
    return "Well suited to " + formatInteger(suited) + " of " + formatInteger(total) +
           " workflows; caveats on the rest.";
}

}  // namespace plovermarch
