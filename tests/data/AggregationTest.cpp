#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Aggregation.h"

namespace plovermarch {
namespace {

// A run told apart by its MB/s; its latency count, IOPS and MiB/s follow from a tag.
ProfileMeasurement run(double mbPerSec, int tag, std::int64_t ioErrors = 0, bool cancelled = false,
                       const std::string& id = "seq1m-w-q8") {
    ProfileMeasurement m;
    m.id = id;
    m.label = "label of " + id;
    m.kind = "write";
    m.queueDepth = 8;
    m.requestedBlock = 1048576;
    m.actualBlock = 1048576;
    m.mbPerSec = mbPerSec;
    m.miBPerSec = tag * 1.5;
    m.iops = tag * 10.0;
    m.latency.count = tag;
    m.durability = tag % 2 ? "full" : "fsyncFallback";
    m.ioErrors = ioErrors;
    m.cancelled = cancelled;
    return m;
}

TEST(Aggregation, MediansExtremesAndTheMedianRun) {
    struct Case {
        const char* name;
        std::vector<ProfileMeasurement> runs;
        double mbMedian, mbMin, mbMax, iopsMedian;
        int medianTag;
    } cases[] = {
        // Even count: the mean of the middle two, but the slower run is the median run.
        {"two runs", {run(200, 2), run(100, 1)}, 150, 100, 200, 15, 1},
        {"three runs", {run(300, 3), run(100, 1), run(200, 2)}, 200, 100, 300, 20, 2},
        // The stable sort keeps equal runs in measurement order.
        {"equal runs", {run(100, 4), run(100, 5)}, 100, 100, 100, 45, 4},
        {"four runs", {run(40, 1), run(10, 2), run(30, 3), run(20, 4)}, 25, 10, 40, 25, 4},
        {"one run", {run(123, 7)}, 123, 123, 123, 70, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AggregatedProfile profile = AggregatedProfile::aggregate(c.runs);
        EXPECT_EQ(profile.iterations, static_cast<std::int64_t>(c.runs.size()));
        EXPECT_DOUBLE_EQ(profile.mbPerSecMedian, c.mbMedian);
        EXPECT_DOUBLE_EQ(profile.mbPerSecMin, c.mbMin);
        EXPECT_DOUBLE_EQ(profile.mbPerSecMax, c.mbMax);
        EXPECT_DOUBLE_EQ(profile.iopsMedian, c.iopsMedian);
        const ProfileMeasurement expectedMedian = run(0, c.medianTag);
        EXPECT_EQ(medianRun(c.runs).latency.count, c.medianTag);
        EXPECT_EQ(profile.latency, expectedMedian.latency);
        EXPECT_DOUBLE_EQ(profile.miBPerSecMedian, expectedMedian.miBPerSec);
        EXPECT_EQ(profile.durability, expectedMedian.durability);
    }
}

TEST(Aggregation, IOPSExtremesAreTheirOwn) {
    // The fastest run by MB/s need not have the most IOPS.
    const std::vector<ProfileMeasurement> runs = {run(100, 9), run(200, 3), run(300, 6)};
    const AggregatedProfile profile = AggregatedProfile::aggregate(runs);
    EXPECT_DOUBLE_EQ(profile.iopsMin, 30);
    EXPECT_DOUBLE_EQ(profile.iopsMax, 90);
    EXPECT_DOUBLE_EQ(profile.iopsMedian, 60);
}

TEST(Aggregation, ErrorsAreSummedAndOneCancelledRunMarksTheProfile) {
    const std::vector<ProfileMeasurement> runs = {run(100, 1, 3), run(200, 2, 5, true),
                                                  run(300, 3)};
    const AggregatedProfile profile = AggregatedProfile::aggregate(runs);
    EXPECT_EQ(profile.ioErrors, 8);
    EXPECT_TRUE(profile.cancelled);
    EXPECT_FALSE(AggregatedProfile::aggregate(std::vector{run(1, 1), run(2, 2)}).cancelled);
}

TEST(Aggregation, GroupsByIdInOrderOfFirstAppearance) {
    const std::vector<ProfileMeasurement> runs = {
        run(100, 1, 0, false, "seq1m-w-q8"), run(50, 2, 0, false, "seq1m-r-q8"),
        run(300, 3, 0, false, "seq1m-w-q8"), run(70, 4, 0, false, "seq1m-r-q8")};
    const std::vector<AggregatedProfile> profiles = aggregateMeasurements(runs);
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[0].id, "seq1m-w-q8");
    EXPECT_EQ(profiles[0].label, "label of seq1m-w-q8");
    EXPECT_EQ(profiles[0].iterations, 2);
    EXPECT_DOUBLE_EQ(profiles[0].mbPerSecMedian, 200);
    EXPECT_EQ(profiles[1].id, "seq1m-r-q8");
    EXPECT_EQ(profiles[1].iterations, 2);
    EXPECT_DOUBLE_EQ(profiles[1].mbPerSecMedian, 60);
    EXPECT_TRUE(aggregateMeasurements({}).empty());
}

}  // namespace
}  // namespace plovermarch
