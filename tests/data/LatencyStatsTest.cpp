#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "data/LatencyStats.h"

namespace plovermarch {
namespace {

constexpr Timebase kNanoseconds{1, 1};

std::vector<std::uint64_t> microsAsTicks(std::vector<std::uint64_t> micros) {
    for (auto& m : micros) m *= 1000;
    return micros;
}

TEST(LatencyStats, NoSamplesGiveTheZeroRecord) {
    EXPECT_EQ(LatencyStats::fromTicks({}, kNanoseconds), LatencyStats{});
}

TEST(LatencyStats, SummarisesSamplesInMicroseconds) {
    std::vector<std::uint64_t> thousand(1000);
    std::iota(thousand.begin(), thousand.end(), 1);
    struct Case {
        const char* name;
        std::vector<std::uint64_t> micros;
        LatencyStats expected;
    } cases[] = {
        {"one sample", {7}, {1, 7, 7, 7, 7, 7, 7, 7}},
        {"two samples, unsorted", {20, 10}, {2, 10, 15, 15, 19, 19.9, 19.99, 20}},
        {"1 to 1000", thousand, {1000, 1, 500.5, 500.5, 900.1, 990.01, 999.001, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LatencyStats s = LatencyStats::fromTicks(microsAsTicks(c.micros), kNanoseconds);
        EXPECT_EQ(s.count, c.expected.count);
        EXPECT_DOUBLE_EQ(s.minMicros, c.expected.minMicros);
        EXPECT_DOUBLE_EQ(s.meanMicros, c.expected.meanMicros);
        EXPECT_DOUBLE_EQ(s.p50Micros, c.expected.p50Micros);
        EXPECT_DOUBLE_EQ(s.p90Micros, c.expected.p90Micros);
        EXPECT_DOUBLE_EQ(s.p99Micros, c.expected.p99Micros);
        EXPECT_DOUBLE_EQ(s.p999Micros, c.expected.p999Micros);
        EXPECT_DOUBLE_EQ(s.maxMicros, c.expected.maxMicros);
    }
}

TEST(LatencyStats, ConvertsWithTheGivenTimebase) {
    const std::vector<std::uint64_t> ticks = {3, 6, 3};
    const LatencyStats s = LatencyStats::fromTicks(ticks, Timebase{125, 3});
    EXPECT_DOUBLE_EQ(s.minMicros, 0.125);
    EXPECT_DOUBLE_EQ(s.maxMicros, 0.25);
    EXPECT_DOUBLE_EQ(s.p50Micros, 0.125);
}

TEST(LatencyStats, PercentileInterpolatesAndClampsTheFraction) {
    const std::vector<double> sorted = {10, 20, 40};
    struct Case {
        double fraction;
        double expected;
    } cases[] = {{0, 10}, {-1, 10}, {0.25, 15}, {0.5, 20}, {0.75, 30}, {1, 40}, {2, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        EXPECT_DOUBLE_EQ(percentile(sorted, c.fraction), c.expected);
    }
    EXPECT_EQ(percentile({}, 0.5), 0);
    const std::vector<double> one = {42};
    EXPECT_EQ(percentile(one, 0.99), 42);
}

TEST(LatencyStats, EqualityIsFloatingPointEquality) {
    LatencyStats a{.count = 1, .minMicros = -0.0};
    LatencyStats b{.count = 1, .minMicros = 0.0};
    EXPECT_EQ(a, b);
    a.p99Micros = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(a, a);
}

}  // namespace
}  // namespace plovermarch
