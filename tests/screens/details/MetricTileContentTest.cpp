/*
 * Pins how profiles of a result become the dashboard's metric tiles: which tiles exist, in what
 * order, and how their numbers and units are written. The tests take a default result, change
 * single profiles in place by id and build the tile list again. Tiles are then read by position,
 * so the table order is something these tests both check and depend on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "screens/details/MetricTileContent.h"
#include "support/ResultBuilder.h"

namespace plovermarch {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

// The lookup returns a const pointer into the result. Casting that away is allowed because the
// result passed in is itself not const, and a write through it shows in the next tileSpecs call.
// An unknown id gives null, so callers name ids the builder's result holds.
AggregatedProfile* profileIn(BenchmarkResult& result, std::string_view id) {
    return const_cast<AggregatedProfile*>(dashboardProfile(result, id));
}

TEST(TileSpec, SevenTilesInTableOrderWithOnlyTheReadLatencyAsHeadline) {
    const auto tiles = tileSpecs(ResultBuilder().build());
    EXPECT_THAT(tiles, ElementsAre(Field(&TileSpec::id, "seq-read"), Field(&TileSpec::id, "seq-write"),
                                   Field(&TileSpec::id, "rnd-read-iops"),
                                   Field(&TileSpec::id, "rnd-write-iops"),
                                   Field(&TileSpec::id, "qd1-read-latency"),
                                   Field(&TileSpec::id, "qd1-write-latency"),
                                   Field(&TileSpec::id, "mixed-7030")));
    for (const TileSpec& tile : tiles) {
        EXPECT_EQ(tile.isLatencyHeadline, tile.id == "qd1-read-latency") << tile.id;
    }
    EXPECT_EQ(tiles[2].title, "Rand Read Q32");
    EXPECT_EQ(tiles[2].unit, "IOPS");
}

TEST(TileSpec, AMissingProfileDropsItsTileAndTheSweepIsNotSearched) {
    BenchmarkResult result = ResultBuilder().build();
    std::erase_if(result.profiles, [](const auto& p) { return p.id == "rnd4k-r-q1"; });
    const auto tiles = tileSpecs(result);
    ASSERT_EQ(tiles.size(), 6u);
    // With the read latency gone the later tiles move up one place, so index 4 is now the write
    // latency. The headline role is not handed on to it.
    EXPECT_EQ(tiles[4].id, "qd1-write-latency");
    EXPECT_TRUE(std::none_of(tiles.begin(), tiles.end(), [](const auto& t) { return t.isLatencyHeadline; }));

    // The sweep still holds its four entries here, which shows that tiles and lookup go by the
    // profiles list alone.
    result.profiles.clear();
    ASSERT_EQ(result.qdSweep.size(), 4u);
    EXPECT_THAT(tileSpecs(result), IsEmpty());
    EXPECT_EQ(dashboardProfile(result, "sweep-r-q1"), nullptr);
}

TEST(TileSpec, ThroughputTilesShowMinAndMaxInTheMediansUnit) {
    struct Case {
        double median, min, max;
        const char* big;
        const char* unit;
        const char* sub;
    } cases[] = {
        {999.6, 950, 1050, "1000", "MB/s", "950\u20131050"},
        {1000, 950, 1050, "1.0", "GB/s", "0.9\u20131.1"},
        {2345, 1800, 2100, "2.3", "GB/s", "1.8\u20132.1"},
        {NAN, 1, 2, "nan", "MB/s", "1\u20132"},
    };
    // The median picks the unit for the whole tile. At a median of 1000 the range 950 to 1050 is
    // shown in GB/s, as 0.9 to 1.1: 0.95 is stored slightly below its decimal value and 1.05
    // slightly above. In the third row the maximum lies under the median and is still shown as
    // given. A NaN median keeps MB/s.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.median);
        BenchmarkResult result = ResultBuilder().build();
        AggregatedProfile* read = profileIn(result, "seq1m-r-q8");
        read->mbPerSecMedian = c.median;
        read->mbPerSecMin = c.min;
        read->mbPerSecMax = c.max;
        const TileSpec tile = tileSpecs(result).front();
        EXPECT_EQ(tile.bigValue, c.big);
        EXPECT_EQ(tile.unit, c.unit);
        EXPECT_EQ(tile.subValue, c.sub);
    }
}

TEST(TileSpec, IopsAndLatencyNumbersSwitchUnitAtOneThousand) {
    // As with throughput, the switch looks at the unrounded number, so 999.6 reads "1000" and not
    // "1.0k".
    EXPECT_EQ(formatTileIOPS(999.6), "1000");
    EXPECT_EQ(formatTileIOPS(1000), "1.0k");
    EXPECT_EQ(formatTileIOPS(1534), "1.5k");
    EXPECT_EQ(formatTileIOPS(850), "850");
    struct Case {
        double micros;
        const char* number;
        const char* unit;
    } cases[] = {{1000, "1.00", "ms p99"}, {999.7, "1000", "\u00B5s p99"}, {85, "85", "\u00B5s p99"},
                 {1400, "1.40", "ms p99"}};
    // Milliseconds carry two decimals and microseconds none: 1400 gives "1.40", while 999.7 is
    // still under the limit and gives "1000".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.micros);
        EXPECT_EQ(formatTileLatency(c.micros).number, c.number);
        EXPECT_EQ(formatTileLatency(c.micros).unit, c.unit);
    }
}

TEST(TileSpec, LatencyAndMixedTilesComposeTheirSubValues) {
    BenchmarkResult result = ResultBuilder().build();
    profileIn(result, "rnd4k-r-q1")->latency.p99Micros = 1400;
    profileIn(result, "rnd4k-r-q1")->latency.meanMicros = 620;
    profileIn(result, "rnd4k-w-q1")->latency.p99Micros = 310;
    profileIn(result, "rnd4k-w-q1")->latency.meanMicros = 1250;
    profileIn(result, "mixed-70-30-q32")->iopsMedian = 12345;
    const auto tiles = tileSpecs(result);
    // The p99 and the mean choose their units separately. Here 1400 becomes 1.40 ms beside a mean
    // of 620 µs; in the next tile 310 stays in µs beside a mean of 1.25 ms.
    EXPECT_EQ(tiles[4], (TileSpec{"qd1-read-latency", "QD1 Read p99", "1.40", "avg 620\u00B5s", "ms p99", true}));
    EXPECT_EQ(tiles[5].subValue, "avg 1.25ms");
    EXPECT_EQ(tiles[5].unit, "\u00B5s p99");
    EXPECT_EQ(tiles[6].subValue, "12.3k IOPS");
}

}  // namespace
}  // namespace plovermarch
