#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <vector>

#include "engine/FakeEnv.h"
#include "engine/MonotonicClock.h"
#include "engine/PageSize.h"
#include "engine/SustainedPhase.h"

namespace plovermarch {
namespace {

constexpr std::int64_t MiB = 1024 * 1024;

// Requests and flushes succeed without touching a disk; the clock can be moved forward.
class NullIOEnv : public test::FakeEnv {
public:
    NullIOEnv() {
        onRequest = [this](const test::Request& r) -> SysResult {
            if (failFromOffset >= 0 && r.offset >= failFromOffset) return {-1, failError};
            return {r.count, 0};
        };
    }
    SysResult fsync(int) override { return {0, 0}; }
    std::uint64_t nowTicks() override { return target().nowTicks() + offset_.load(); }
    std::uint64_t deadlineTick(double seconds) override {
        return target().deadlineTick(seconds) + offset_.load();
    }
    void advance(double seconds) {
        const Timebase tb = machTimebase();
        offset_ += static_cast<std::uint64_t>(seconds * 1e9 * tb.denom / tb.numer);
    }

    std::int64_t failFromOffset = -1;  // requests at or past it fail with failError
    int failError = 0;

private:
    std::atomic<std::uint64_t> offset_{0};
};

struct PhaseRun {
    std::vector<BenchmarkProgress> events;
    SustainedResult result;
};

PhaseRun runPhase(SustainedKind kind, std::int64_t fileBytes, const RunBudget& budget,
                  NullIOEnv& env, RunControl& control,
                  std::function<void(const BenchmarkProgress&)> onEvent = {}) {
    PhaseRun run;
    const BenchmarkEventSink sink = [&](BenchmarkProgress event) {
        run.events.push_back(event);
        if (onEvent) onEvent(run.events.back());
    };
    run.result = runSustainedPhase(kind, -1, fileBytes, budget, control, env, sink);
    return run;
}

// Checks the phase's first status and that every segment event, with indices 0, 1, 2, ...,
// is followed by its own status.
void expectSegmentStream(const PhaseRun& run, const char* kind, BenchmarkPhase phase,
                         const std::string& startMessage, double first, double span,
                         std::int64_t announced) {
    ASSERT_FALSE(run.events.empty());
    const auto& start = std::get<progress::Status>(run.events[0]);
    EXPECT_EQ(start.phase, phase);
    EXPECT_EQ(start.message, startMessage);
    EXPECT_DOUBLE_EQ(start.fraction, first);
    ASSERT_EQ(run.events.size(), 1 + 2 * run.result.segments.size());
    const std::string verb = std::string(kind) == "write" ? "Writing" : "Reading";
    for (std::size_t c = 1; c <= run.result.segments.size(); ++c) {
        SCOPED_TRACE(c);
        const auto& segment = std::get<progress::Segment>(run.events[2 * c - 1]);
        EXPECT_EQ(segment.kind, kind);
        EXPECT_EQ(segment.sample.index, static_cast<std::int64_t>(c - 1));
        EXPECT_EQ(segment.sample, run.result.segments[c - 1]);
        const auto& status = std::get<progress::Status>(run.events[2 * c]);
        EXPECT_EQ(status.phase, phase);
        EXPECT_EQ(status.message, verb + " segment " + std::to_string(c) + " of " +
                                      std::to_string(announced) + "\u2026");
        EXPECT_NEAR(status.fraction, first + span * c / announced, 1e-12);
    }
}

TEST(SustainedSegmentCount, RoundsUpAndIsAtLeastOne) {
    struct Case {
        std::int64_t fileBytes, segmentBytes, expected;
    } cases[] = {
        {256 * MiB, 16 * MiB, 16},     // the full Quick file
        {10000 * MiB, 64 * MiB, 157},  // a Full file scaled down
        {16 * MiB + 1, 16 * MiB, 2},  {1, 16 * MiB, 1}, {0, 16 * MiB, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sustainedSegmentCount(c.fileBytes, c.segmentBytes), c.expected)
            << c.fileBytes << " / " << c.segmentBytes;
    }
}

TEST(SustainedPhase, QuickWriteReportsSixteenSegmentsUpToTheEndOfItsRange) {
    NullIOEnv env;
    RunControl control;
    const PhaseRun run =
        runPhase(SustainedKind::write, 256 * MiB, RunBudget::quick(), env, control);

    expectSegmentStream(run, "write", BenchmarkPhase::sustainedWrite,
                        "Sustained write (SLC-cliff)\u2026", 0.62, 0.2, 16);
    const SustainedResult& r = run.result;
    ASSERT_EQ(r.segments.size(), 16u);
    // Exactly where the read phase starts, so the progress never steps back.
    EXPECT_EQ(std::get<progress::Status>(run.events.back()).fraction, 0.82);
    EXPECT_EQ(r.kind, "write");
    EXPECT_EQ(r.totalBytes, 256 * MiB);
    EXPECT_EQ(r.queueDepth, 8);
    EXPECT_EQ(r.segmentBytes, 16 * MiB);
    EXPECT_EQ(r.durability, "full");
    EXPECT_EQ(r.ioErrors, 0);
    EXPECT_FALSE(r.cancelled || r.timeCapped || r.hitENOSPC);
    double seconds = 0;
    for (const auto& s : r.segments) {
        EXPECT_EQ(s.bytes, 16 * MiB);
        seconds += s.seconds;
    }
    EXPECT_DOUBLE_EQ(r.totalSeconds, seconds);
    EXPECT_DOUBLE_EQ(r.overallMBps, r.totalBytes / r.totalSeconds / 1e6);
}

TEST(SustainedPhase, ScaledFullReadEndsWithTheShorterLastSegment) {
    NullIOEnv env;
    RunControl control;
    const PhaseRun run =
        runPhase(SustainedKind::read, 10000 * MiB, RunBudget::full(), env, control);

    expectSegmentStream(run, "read", BenchmarkPhase::sustainedRead,
                        "Sustained read (thermal)\u2026", 0.82, 0.15, 157);
    ASSERT_EQ(run.result.segments.size(), 157u);
    EXPECT_EQ(std::get<progress::Status>(run.events.back()).fraction, 0.97);
    EXPECT_EQ(run.result.segments.back().bytes, 16 * MiB);
    EXPECT_EQ(run.result.segmentBytes, 67108864);
    EXPECT_EQ(run.result.durability, "n/a");
    EXPECT_EQ(run.result.totalBytes, 10000 * MiB);
}

TEST(SustainedPhase, RestShorterThanOneChunkEndsThePhaseWithoutAFlag) {
    NullIOEnv env;
    RunControl control;
    const PhaseRun run =
        runPhase(SustainedKind::write, 32 * MiB + 4096, RunBudget::quick(), env, control);

    expectSegmentStream(run, "write", BenchmarkPhase::sustainedWrite,
                        "Sustained write (SLC-cliff)\u2026", 0.62, 0.2, 3);
    EXPECT_EQ(run.result.segments.size(), 2u);
    EXPECT_FALSE(run.result.cancelled || run.result.timeCapped || run.result.hitENOSPC);
}

TEST(SustainedPhase, EndsAfterTheSegmentOfACancelTheCapOrAFullVolume) {
    enum class Stop { cancel, cap, full };
    struct Case {
        Stop stop;
        std::int64_t segments;  // measured and reported before the phase ends
    } cases[] = {{Stop::cancel, 5}, {Stop::cap, 1}, {Stop::full, 3}};

    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stop));
        NullIOEnv env;
        RunControl control;
        const RunBudget budget = RunBudget::quick();
        if (c.stop == Stop::full) {
            env.failFromOffset = (c.segments - 1) * budget.segmentBytes + 4 * MiB;
            env.failError = ENOSPC;
        }
        const PhaseRun run =
            runPhase(SustainedKind::write, 256 * MiB, budget, env, control,
                     [&](const BenchmarkProgress& event) {
                         const auto* segment = std::get_if<progress::Segment>(&event);
                         if (segment == nullptr || segment->sample.index != c.segments - 1) return;
                         // Arrives while the segment's pass is over but before the next check.
                         if (c.stop == Stop::cancel) control.cancel();
                         if (c.stop == Stop::cap) env.advance(budget.sustainedCapSeconds);
                     });

        expectSegmentStream(run, "write", BenchmarkPhase::sustainedWrite,
                            "Sustained write (SLC-cliff)\u2026", 0.62, 0.2, 16);
        EXPECT_EQ(static_cast<std::int64_t>(run.result.segments.size()), c.segments);
        EXPECT_EQ(run.result.cancelled, c.stop == Stop::cancel);
        EXPECT_EQ(run.result.timeCapped, c.stop == Stop::cap);
        EXPECT_EQ(run.result.hitENOSPC, c.stop == Stop::full);
        if (c.stop == Stop::full) {
            EXPECT_GT(run.result.ioErrors, 0);
            EXPECT_LT(run.result.segments.back().bytes, budget.segmentBytes);
        }
    }
}

// fsync is refused as unsupported; fdatasync works for the first segments, then fails.
class FlushFailsLaterEnv : public NullIOEnv {
public:
    SysResult fsync(int) override { return {-1, EINVAL}; }
    SysResult fdatasync(int) override {
        return ++flushes_ <= 3 ? SysResult{0, 0} : SysResult{-1, EIO};
    }

private:
    std::atomic<int> flushes_{0};
};

TEST(SustainedPhase, KeepsTheDurabilityOfTheLastPassThatHadOneAndCountsFailedFlushes) {
    FlushFailsLaterEnv env;
    RunControl control;
    const PhaseRun run =
        runPhase(SustainedKind::write, 256 * MiB, RunBudget::quick(), env, control);

    ASSERT_EQ(run.result.segments.size(), 16u);
    EXPECT_EQ(run.result.durability, "fsyncFallback");
    EXPECT_EQ(run.result.ioErrors, 13);
}

// Errors of a segment that still moved data are counted and the phase goes on; the first
// segment that moved nothing fails the run with its error and is not reported.
TEST(SustainedPhase, ASegmentThatOnlyFailedFailsTheRun) {
    NullIOEnv env;
    env.failFromOffset = 200 * MiB;  // half of segment 12, all of segment 13 on
    env.failError = ENXIO;           // ends each worker that meets it, so the pass ends too
    RunControl control;
    const PhaseRun run = runPhase(SustainedKind::read, 256 * MiB, RunBudget::quick(), env, control);

    ASSERT_EQ(run.result.segments.size(), 13u);
    EXPECT_EQ(run.result.ioErrors, 8);
    EXPECT_EQ(run.result.segments.back().bytes, 8 * MiB);
    EXPECT_TRUE(run.result.cancelled);
    EXPECT_EQ(control.failure(), ENXIO);
}

TEST(SustainedPhase, ChunkIsOneMebibyteRoundedUpToWholePages) {
    struct Case {
        std::int64_t bytes;
        std::int64_t page;
        std::int64_t expected;
    } cases[] = {
        {1'048'576, 4096, 1'048'576},
        {1'048'576, 16384, 1'048'576},
        {1'048'576, 2'097'152, 2'097'152},  // a page above 1 MiB: one page
        {0, 4096, 4096},
        {1, 4096, 4096},
        {4097, 4096, 8192},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(roundUpToPage(c.bytes, c.page), c.expected);
    }
    EXPECT_EQ(sustainedChunkBytes() % pageSize(), 0);
    EXPECT_GE(sustainedChunkBytes(), 1'048'576);
    EXPECT_LT(sustainedChunkBytes(), 1'048'576 + pageSize());
}

}  // namespace
}  // namespace plovermarch
