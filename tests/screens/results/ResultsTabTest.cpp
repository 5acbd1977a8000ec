/*
 * Pins the raw text of each results tab and the rule for which tabs are offered: Verdicts and
 * Details with one comparable run, Trend as well from two on.
 */
#include <gmock/gmock.h>

#include "screens/results/ResultsTab.h"

namespace plovermarch {
namespace {

using ::testing::ElementsAre;

TEST(ResultsTab, RawValuesRoundTripExactly) {
    for (const ResultsTab tab : allResultsTabs) EXPECT_EQ(resultsTabFromRaw(rawValue(tab)), tab);
    EXPECT_EQ(rawValue(ResultsTab::verdicts), "Verdicts");
    EXPECT_EQ(rawValue(ResultsTab::details), "Details");
    EXPECT_EQ(rawValue(ResultsTab::trend), "Trend");
    // Matching is exact: a different case or a trailing space gives nullopt, not the nearest tab.
    for (const char* raw : {"", "trend", "Trend ", "verdicts", "Summary"}) {
        EXPECT_EQ(resultsTabFromRaw(raw), std::nullopt) << raw;
    }
}

TEST(ResultsTab, TrendIsOfferedFromTwoComparableRuns) {
    EXPECT_THAT(offeredTabs(1), ElementsAre(ResultsTab::verdicts, ResultsTab::details));
    EXPECT_THAT(offeredTabs(2),
                ElementsAre(ResultsTab::verdicts, ResultsTab::details, ResultsTab::trend));
    EXPECT_EQ(offeredTabs(24).size(), 3u);
}

}  // namespace
}  // namespace plovermarch
