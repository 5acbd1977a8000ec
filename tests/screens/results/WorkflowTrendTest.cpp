/*
 * Tests how comparable runs are turned into one series of values per workflow, each with a flag
 * for whether lower is better. Runs are built with a chosen read latency, and some have that
 * profile removed to show how gaps are handled. The series keep the order in which the runs are
 * passed in.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "screens/results/ComparableRuns.h"
#include "screens/results/WorkflowTrend.h"
#include "support/ResultBuilder.h"

namespace plovermarch {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The mean given here is the value that later appears in the latency-based series.
BenchmarkResult withReadLatency(double meanMicros) {
    return ResultBuilder()
        .profileLatency("rnd4k-r-q1", ResultBuilder::latencyWithMean(meanMicros, 5000))
        .build();
}

TEST(WorkflowTrends, NeedTwoComparableRuns) {
    EXPECT_THAT(workflowTrends({}), IsEmpty());
    EXPECT_THAT(workflowTrends({withReadLatency(80)}), IsEmpty());
}

TEST(WorkflowTrends, ListEachWorkflowsValuesInRunOrderWithItsDirection) {
    const auto trends = workflowTrends({withReadLatency(80), withReadLatency(100)});
    EXPECT_EQ(trends.size(), 8u);
    EXPECT_EQ(trends.at("dev"), (WorkflowTrend{{80, 100}, true}));
    EXPECT_EQ(trends.at("audio"), (WorkflowTrend{{80, 100}, true}));
    // The server workflow runs the other way: higher is better for its value.
    EXPECT_FALSE(trends.at("server").lowerIsBetter);
    EXPECT_EQ(trends.at("server").series.size(), 2u);
}

TEST(WorkflowTrends, ARunWithoutTheMeasurementAddsNothingToThatSeries) {
    BenchmarkResult missing = withReadLatency(90);
    // Only this profile is removed, so dev loses a value while vm, which doesn't depend on it,
    // keeps all three.
    std::erase_if(missing.profiles, [](const auto& p) { return p.id == "rnd4k-r-q1"; });
    const auto trends = workflowTrends({withReadLatency(80), missing, withReadLatency(100)});
    EXPECT_THAT(trends.at("dev").series, ElementsAre(80, 100));
    EXPECT_EQ(trends.at("vm").series.size(), 3u);

    // A workflow measured in one run only keeps its single value.
    EXPECT_THAT(workflowTrends({missing, withReadLatency(70)}).at("photo").series,
                ElementsAre(70));
}

TEST(WorkflowTrends, AWorkflowWithoutAnyTrendValueHasNoEntry) {
    BenchmarkResult missing = withReadLatency(90);
    std::erase_if(missing.profiles, [](const auto& p) { return p.id == "rnd4k-r-q1"; });
    // With no value in any run the key itself is absent, so a lookup with at() would throw.
    EXPECT_FALSE(workflowTrends({missing, missing}).contains("dev"));
}

TEST(WorkflowTrends, ANaNRunAtTheHeadOfItsHistoryIsListedTwice) {
    const BenchmarkResult shown = withReadLatency(std::numeric_limits<double>::quiet_NaN());
    const BenchmarkResult older = withReadLatency(60);
    // NaN is unequal to itself, so the shown run is not recognised as the history's first entry.
    const auto runs = comparableRuns(shown, {shown, older});
    // The shown run is put in front of a history that already holds it: 1 + 2 gives three runs
    // instead of two.
    ASSERT_EQ(runs.size(), 3u);
    const std::vector<double> series = workflowTrends(runs).at("dev").series;
    ASSERT_EQ(series.size(), 3u);
    // NaN never compares equal, so these entries need isnan instead of a comparison of the whole
    // series.
    EXPECT_TRUE(std::isnan(series[0]));
    EXPECT_TRUE(std::isnan(series[1]));
    EXPECT_EQ(series[2], 60);
}

}  // namespace
}  // namespace plovermarch
