#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "screens/trend/TrendSeries.h"
#include "support/ResultBuilder.h"

namespace plovermarch {
namespace {

using namespace std::chrono;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

Timestamp day(int n) { return sys_days{2025y / March / 1} + 12h + days(n); }

BenchmarkResult runOn(int n, ResultBuilder builder = ResultBuilder()) {
    return builder.finishedAt(day(n)).build();
}

std::vector<std::string> idsOf(const std::vector<TrendSeries>& series) {
    std::vector<std::string> ids;
    for (const auto& s : series) ids.push_back(s.id);
    return ids;
}

std::vector<Timestamp> datesOf(const TrendSeries& series) {
    std::vector<Timestamp> dates;
    for (const auto& p : series.points) dates.push_back(p.date);
    return dates;
}

std::vector<double> valuesOf(const TrendSeries& series) {
    std::vector<double> values;
    for (const auto& p : series.points) values.push_back(p.value);
    return values;
}

BenchmarkResult withoutProfile(BenchmarkResult run, const std::string& id) {
    std::erase_if(run.profiles, [&](const AggregatedProfile& p) { return p.id == id; });
    return run;
}

TEST(TrendSeries, NoRunsGiveNoSeries) {
    EXPECT_FALSE(headlineSeries({}));
    EXPECT_THAT(workflowSeries({}), IsEmpty());
}

TEST(TrendSeries, SortedByFinishIsOldestFirstAndKeepsTiesInInputOrder) {
    BenchmarkResult tieA = runOn(2);
    tieA.volumeName = "A";
    BenchmarkResult tieB = runOn(2);
    tieB.volumeName = "B";
    const auto sorted = sortedByFinish({runOn(5), tieA, runOn(1), tieB});
    std::vector<std::string> order;
    for (const auto& run : sorted) order.push_back(run.volumeName + isoTimestamp(run.finishedAt).substr(8, 2));
    const std::string name = runOn(0).volumeName;
    EXPECT_THAT(order, ElementsAre(name + "02", "A03", "B03", name + "06"));
}

// One run's headline input: the sustained read's rate (none: no sustained pass) and the
// "seq1m-r-q8" median (none: no such profile).
struct HeadlineRun {
    std::optional<double> sustainedMBps;
    std::optional<double> profileMBps;
};

BenchmarkResult headlineRun(int n, HeadlineRun input) {
    ResultBuilder builder;
    builder.profileMBps("seq1m-r-q8", input.profileMBps.value_or(500));
    if (!input.sustainedMBps) builder.withoutSustained();
    BenchmarkResult run = runOn(n, builder);
    if (input.sustainedMBps) run.readThermal->overallMBps = *input.sustainedMBps;
    if (!input.profileMBps) {
        run = withoutProfile(run, "seq1m-r-q8");
        run.qdSweep.clear();
    }
    return run;
}

TEST(TrendSeries, HeadlineTakesTheSustainedRateElseTheProfileAndKeepsOnlyPositiveValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        std::vector<HeadlineRun> runs;  // oldest first
        std::vector<double> values;     // empty: no series
    } cases[] = {
        {"sustained wins", {{900, 500}, {950, 400}}, {900, 950}},
        {"profile without sustained", {{std::nullopt, 500}, {std::nullopt, 520}, {800, 1}}, {500, 520, 800}},
        {"sustained 0 does not fall back", {{0, 500}, {900, 500}}, {}},
        {"neither is left out", {{std::nullopt, std::nullopt}, {900, 1}, {910, 1}}, {900, 910}},
        {"zero, negative and NaN dropped", {{-5, 1}, {nan, 1}, {std::nullopt, 0}, {700, 1}, {710, 1}}, {700, 710}},
        {"one positive point", {{900, 1}, {0, 1}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BenchmarkResult> runs;
        for (std::size_t i = 0; i < c.runs.size(); ++i) runs.push_back(headlineRun(static_cast<int>(i), c.runs[i]));
        const auto series = headlineSeries(runs);
        if (c.values.empty()) {
            EXPECT_FALSE(series);
            continue;
        }
        ASSERT_TRUE(series);
        EXPECT_EQ(valuesOf(*series), c.values);
    }
}

TEST(TrendSeries, HeadlineIsOldestFirstWithItsTexts) {
    const auto series = headlineSeries({headlineRun(3, {300, 1}), headlineRun(1, {100, 1}), headlineRun(2, {200, 1})});
    ASSERT_TRUE(series);
    EXPECT_EQ(series->id, "__headline");
    EXPECT_EQ(series->title, "Sequential read throughput");
    EXPECT_EQ(series->caption, "Headline large-block read · higher is better");
    EXPECT_FALSE(series->lowerIsBetter);
    EXPECT_EQ(series->unit, TrendSeries::Unit::throughputMBps);
    EXPECT_THAT(valuesOf(*series), ElementsAre(100, 200, 300));
    EXPECT_THAT(datesOf(*series), ElementsAre(day(1), day(2), day(3)));
}

TEST(TrendSeries, EveryGradedWorkflowInCatalogueOrderWithTitleCaptionAndDirection) {
    const auto latency = [](double mean) {
        return ResultBuilder().profileLatency("rnd4k-r-q1", ResultBuilder::latencyWithMean(mean, 5000));
    };
    const auto series = workflowSeries({runOn(2, latency(90)), runOn(1, latency(80))});
    EXPECT_THAT(idsOf(series), ElementsAre("dev", "photo", "video", "audio", "audio-rec", "vm", "db", "server"));
    const TrendSeries& dev = series[0];
    EXPECT_EQ(dev.title, "Software Development");
    EXPECT_EQ(dev.caption, "Random 4 KiB QD1 read latency + IOPS · lower is better");
    EXPECT_TRUE(dev.lowerIsBetter);
    EXPECT_EQ(dev.unit, TrendSeries::Unit::raw);
    EXPECT_THAT(valuesOf(dev), ElementsAre(80, 90));
    EXPECT_THAT(datesOf(dev), ElementsAre(day(1), day(2)));
    const TrendSeries& vm = series[5];
    EXPECT_FALSE(vm.lowerIsBetter);
    EXPECT_THAT(vm.caption, ::testing::EndsWith(" · higher is better"));
}

TEST(TrendSeries, AWorkflowFirstGradedInALaterRunComesAfterThoseAlreadyPresent) {
    // The oldest run lacks the QD1 random-read sample that dev, photo and audio are graded on.
    const BenchmarkResult oldest = withoutProfile(runOn(1), "rnd4k-r-q1");
    const auto series = workflowSeries({runOn(3), runOn(2), oldest});
    EXPECT_THAT(idsOf(series), ElementsAre("video", "audio-rec", "vm", "db", "server", "dev", "photo", "audio"));
    EXPECT_THAT(datesOf(series[5]), ElementsAre(day(2), day(3)));
    EXPECT_THAT(datesOf(series[0]), ElementsAre(day(1), day(2), day(3)));
}

TEST(TrendSeries, AWorkflowWithATrendValueInOneRunOnlyHasNoSeries) {
    const auto series = workflowSeries({withoutProfile(runOn(2), "rnd4k-r-q1"), runOn(1)});
    EXPECT_THAT(idsOf(series), ElementsAre("video", "audio-rec", "vm", "db", "server"));
}

TEST(TrendSeries, AGradersValueIsPlottedUnchangedEvenAtZero) {
    const auto zeroLatency = ResultBuilder().profileLatency("rnd4k-r-q1", ResultBuilder::latencyWithMean(0, 5000));
    const auto series = workflowSeries({runOn(1, zeroLatency), runOn(2, zeroLatency)});
    ASSERT_FALSE(series.empty());
    ASSERT_EQ(series[0].id, "dev");
    EXPECT_THAT(valuesOf(series[0]), ElementsAre(0, 0));
}

}  // namespace
}  // namespace plovermarch
