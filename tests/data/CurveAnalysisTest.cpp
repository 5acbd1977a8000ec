#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "data/CurveAnalysis.h"

namespace plovermarch {
namespace {

// Samples whose `index` is offset from their position, so a mix-up of the two shows.
constexpr std::int64_t kIndexOffset = 100;

std::vector<SegmentSample> curve(const std::vector<double>& throughputs,
                                 const std::vector<double>& p99s = {}) {
    std::vector<SegmentSample> samples;
    for (std::size_t i = 0; i < throughputs.size(); ++i) {
        samples.push_back({.index = static_cast<std::int64_t>(i) + kIndexOffset,
                           .throughputMBps = throughputs[i],
                           .p99Micros = p99s.empty() ? 1000.0 : p99s[i],
                           .bytes = 16'777'216,
                           .seconds = 0.1});
    }
    return samples;
}

TEST(CurveAnalysis, MedianTakesTheMiddleOrTheMeanOfTheTwoMiddleValues) {
    struct Case {
        std::vector<double> values;
        double expected;
    } cases[] = {
        {{}, 0}, {{3}, 3}, {{4, 1}, 2.5}, {{5, 1, 3}, 3}, {{100, 1, 3, 2}, 2.5},
    };
    for (const auto& c : cases) EXPECT_EQ(CurveAnalysis::median(c.values), c.expected);
}

TEST(CurveAnalysis, PlateauIsTheMedianOfTheFirstQuarterRoundedHalfUp) {
    struct Case {
        std::size_t n;
        double plateau;  // of the rising curve 10, 20, 30, ...
    } cases[] = {
        {2, 10},    {5, 10},  // a quarter of 2..5 rounds to 1
        {6, 15},    {7, 15},  // 1.5 and 1.75 round to 2
        {10, 20},             // 2.5 rounds away from zero to 3
        {256, 325},           // 64 segments: median of 10 ... 640
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<double> thr;
        for (std::size_t i = 1; i <= c.n; ++i) thr.push_back(10.0 * static_cast<double>(i));
        EXPECT_EQ(CurveAnalysis::analyze(curve(thr)).plateauMBps, c.plateau);
    }
}

TEST(CurveAnalysis, TooShortOrZeroBaselineCurvesGiveTheEmptyAnalysis) {
    EXPECT_EQ(CurveAnalysis::analyze({}), CurveAnalysis::empty());
    EXPECT_EQ(CurveAnalysis::analyze(curve({500})), CurveAnalysis::empty());
    // A zero baseline reports nothing, not even the zero-throughput stalls.
    EXPECT_EQ(CurveAnalysis::analyze(curve({0, 0, 100, 100})), CurveAnalysis::empty());
    EXPECT_EQ(CurveAnalysis::empty().stallCount, 0);
    EXPECT_FALSE(CurveAnalysis::empty().cliffIndex.has_value());
}

TEST(CurveAnalysis, CliffAndStaircaseRules) {
    struct Case {
        const char* name;
        std::vector<double> thr;
        std::optional<std::int64_t> cliffIndex;
        std::optional<double> dropFraction;
        bool staircase;
    } cases[] = {
        {"three low in a row, then a recovery",
         {100, 100, 100, 100, 79, 79, 79, 100},
         4,
         0.21,
         false},
        {"two low, a recovery, two low", {100, 100, 100, 100, 79, 79, 100, 79, 79}, {}, {}, false},
        {"steps down and stays", {100, 100, 100, 100, 75, 70, 65, 60}, 4, 0.25, true},
        {"staircase without a cliff",
         {100, 100, 100, 100, 100, 100, 100, 85, 85, 85, 70, 70},
         {},
         {},
         true},
        {"95 reaches 90: no staircase", {100, 100, 70, 95, 100, 100, 100, 100}, {}, {}, false},
        {"exactly the threshold is not low", {100, 100, 80, 80, 80, 80, 80, 80}, {}, {}, false},
        {"low tail that ends above the threshold",
         {100, 100, 100, 100, 85, 85, 70, 85, 85, 85},
         {},
         {},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CurveAnalysis a = CurveAnalysis::analyze(curve(c.thr));
        EXPECT_EQ(a.plateauMBps, 100);
        EXPECT_EQ(a.cliffDetected, c.cliffIndex.has_value());
        EXPECT_EQ(a.cliffIndex, c.cliffIndex);
        ASSERT_EQ(a.cliffDropFraction.has_value(), c.dropFraction.has_value());
        if (c.dropFraction) {
            EXPECT_DOUBLE_EQ(*a.cliffDropFraction, *c.dropFraction);
        }
        EXPECT_EQ(a.staircaseDetected, c.staircase);
    }
}

TEST(CurveAnalysis, StallRules) {
    struct Case {
        const char* name;
        std::vector<double> thr;
        std::vector<double> p99s;
        std::vector<std::int64_t> stalls;  // positions; reported as `index` values
    } cases[] = {
        {"at most 2 % of the plateau, or p99 above five times the median",
         {100, 100, 100, 100, 100, 2, 100, 100},
         {1000, 1000, 1000, 1000, 1000, 1000, 5001, 5000},
         {5, 6}},
        {"a zero median p99 leaves only the throughput rule",
         {100, 100, 100, 1, 100, 100, 100, 100},
         {0, 0, 0, 0, 0, 0, 0, 50},
         {3}},
        {"just above 2 % is no stall", {100, 100, 100, 100, 2.0001, 100, 100, 100}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CurveAnalysis a = CurveAnalysis::analyze(curve(c.thr, c.p99s));
        std::vector<std::int64_t> expected;
        for (auto position : c.stalls) expected.push_back(position + kIndexOffset);
        EXPECT_EQ(a.stallIndices, expected);
        EXPECT_EQ(a.stallCount, static_cast<std::int64_t>(expected.size()));
    }
}

}  // namespace
}  // namespace plovermarch
