/*
 * Drives overallSummary with a table of grade lists and compares each headline word for word.
 * graded turns a row of one-letter grades into verdicts, pairing each grade with the workflow at
 * the same position. Some rows satisfy more than one rule, so the table also pins down which rule
 * wins.
 */
#include <gmock/gmock.h>

#include "screens/results/OverallSummary.h"

namespace plovermarch {
namespace {

constexpr Suitability S = Suitability::suitable;
constexpr Suitability M = Suitability::marginal;
constexpr Suitability U = Suitability::unsuitable;
constexpr Suitability K = Suitability::unknown;

// Grades in catalogue order: dev, photo, video, audio, audio-rec, vm, db, server.
std::vector<WorkflowVerdict> graded(std::vector<Suitability> grades) {
    // The position in the list picks the workflow, so the list may be no longer than allWorkflows.
    // A one-entry list yields a verdict for dev alone.
    std::vector<WorkflowVerdict> verdicts;
    for (std::size_t i = 0; i < grades.size(); ++i) {
        verdicts.push_back({});
        verdicts.back().workflow = allWorkflows[i];
        verdicts.back().suitability = grades[i];
    }
    return verdicts;
}

TEST(OverallSummary, PicksTheFirstRuleThatHolds) {
    struct Case {
        const char* why;
        std::vector<Suitability> grades;
        std::string headline;
    };
    // With video suited, a marginal dev or an ungraded audio is enough for the latency-bound
    // headline, while an unsuited audio-rec falls through to the count, 7 of 8. The light-work
    // headline appears at 4 unsuited against 2 suited and at 1 against 0; a tie of 3 against 3
    // gets the count.
    const Case cases[] = {
        {"no verdicts", {}, ""},
        {"all suited", {S, S, S, S, S, S, S, S}, "Well suited to all 8 workflows tested."},
        {"one suited verdict", {S}, "Well suited to all 1 workflows tested."},
        {"all unsuited",
         {U, U, U, U, U, U, U, U},
         "Not suited to the workflows tested — fine for capacity, not speed."},
        {"video suited, dev marginal, S > U",
         {M, S, S, S, S, S, S, U},
         "Suited to sustained video; latency-bound for the small-file workflows."},
        {"video suited, audio ungraded",
         {S, S, S, K, S, S, S, S},
         "Suited to sustained video; latency-bound for the small-file workflows."},
        {"video suited, only audio recording short: not a small-file workflow",
         {S, S, S, S, U, S, S, S},
         "Well suited to 7 of 8 workflows; caveats on the rest."},
        {"video marginal, four unsuited, two suited",
         {U, U, M, U, S, U, S, M},
         "Suited to light work; latency-bound where it matters most."},
        {"3 suited, 3 unsuited, 2 marginal, video not suited",
         {S, U, M, S, U, S, U, M},
         "Well suited to 3 of 8 workflows; caveats on the rest."},
        {"all unknown", {K, K, K, K, K, K, K, K}, "Well suited to 0 of 8 workflows; caveats on the rest."},
        {"video unsuited, fewer suited than unsuited",
         {K, K, U, K, K, K, K, K},
         "Suited to light work; latency-bound where it matters most."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(overallSummary(graded(c.grades)), c.headline) << c.why;
    }
}

}  // namespace
}  // namespace plovermarch
