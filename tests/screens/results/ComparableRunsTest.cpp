/*
 * Tests which past runs may be compared with a shown one. comparabilityKey reduces a run to a
 * string, and comparableRuns keeps the history entries whose key equals the shown run's, in their
 * given order, with the shown run in front.
 */
#include <gmock/gmock.h>

#include "screens/results/ComparableRuns.h"
#include "support/ResultBuilder.h"

namespace plovermarch {
namespace {

using namespace std::chrono;
// 64-bit, so sizes such as 16 GiB in bytes do not overflow.
constexpr std::int64_t MiB = 1 << 20;

// The day in March 2025 sets the finish time; it plays no part in the key but makes otherwise
// equal runs differ.
BenchmarkResult run(std::optional<std::string> mode, std::int64_t iterations,
                    std::int64_t bytes = 256 * MiB, int day = 14) {
    BenchmarkResult r = ResultBuilder().runMode(std::move(mode)).finishedAt(
        sys_days{2025y / March / day}).build();
    r.iterations = iterations;
    r.testFileBytes = bytes;
    return r;
}

TEST(ComparabilityKey, NamesTheModeOrTheWholeMiBSizeAndTheIterations) {
    struct Case {
        std::optional<std::string> mode;
        std::int64_t iterations;
        std::int64_t bytes;
        std::string key;
    };
    // A mode replaces the size in the key, and an empty mode still counts as one. Without a mode
    // the size is cut down to whole MiB: one byte short of 257 MiB gives 256, and one byte short
    // of 1 MiB gives 0.
    const Case cases[] = {
        {"Quick", 2, 256 * MiB, "Quick|it:2"},
        {"Full", 3, 16 * 1024 * MiB, "Full|it:3"},
        {"", 2, 256 * MiB, "|it:2"},
        {"Nightly", 5, 0, "Nightly|it:5"},
        {std::nullopt, 2, 256 * MiB, "size:256MiB|it:2"},
        {std::nullopt, 2, 256 * MiB + MiB - 1, "size:256MiB|it:2"},
        {std::nullopt, 3, MiB - 1, "size:0MiB|it:3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(comparabilityKey(run(c.mode, c.iterations, c.bytes)), c.key);
    }
}

TEST(ComparableRuns, EmptyHistoryGivesTheShownRunAlone) {
    const BenchmarkResult shown = run("Quick", 2);
    EXPECT_EQ(comparableRuns(shown, {}), std::vector{shown});
}

TEST(ComparableRuns, KeepsMatchingEntriesInHistoryOrderWithTheShownRunFirst) {
    const BenchmarkResult shown = run("Quick", 2, 256 * MiB, 20);
    // A smaller test file still matches, because the size is not looked at when a mode is set.
    const BenchmarkResult older = run("Quick", 2, 200 * MiB, 18);
    const BenchmarkResult oldest = run("Quick", 2, 256 * MiB, 10);
    const std::vector<BenchmarkResult> others = {
        run("Full", 2, 256 * MiB, 19),          // another mode
        run("Quick", 3, 256 * MiB, 17),         // another iteration count
        run(std::nullopt, 2, 256 * MiB, 16),    // no mode never matches a mode
    };
    const std::vector history = {shown, others[0], older, others[1], others[2], oldest};
    // The history already begins with the shown run, so it is not added a second time.
    EXPECT_EQ(comparableRuns(shown, history), (std::vector{shown, older, oldest}));
}

TEST(ComparableRuns, WithoutAModeOnlyTheSameWholeMiBSizeMatches) {
    const BenchmarkResult shown = run(std::nullopt, 2, 256 * MiB + 5, 20);
    // This is 257 MiB less one byte, which rounds down to 256 just like the shown run's 256 MiB
    // plus 5 bytes.
    const BenchmarkResult sameMiB = run(std::nullopt, 2, 256 * MiB + MiB - 1, 18);
    const BenchmarkResult otherMiB = run(std::nullopt, 2, 257 * MiB, 17);
    EXPECT_EQ(comparableRuns(shown, {shown, otherMiB, sameMiB}), (std::vector{shown, sameMiB}));
}

TEST(ComparableRuns, PutsTheShownRunFirstWhenTheHistoryDoesNotStartWithIt) {
    const BenchmarkResult shown = run("Quick", 2, 256 * MiB, 15);
    // Five days newer than the shown run and still kept: comparableRuns does not filter by date,
    // so a caller that wants only earlier runs must leave out the newer ones itself.
    const BenchmarkResult newer = run("Quick", 2, 256 * MiB, 20);
    // The shown run further down is listed a second time, as the history holds it.
    EXPECT_EQ(comparableRuns(shown, {newer, shown}), (std::vector{shown, newer, shown}));
}

TEST(ComparableRuns, AnEqualRunIsOneThatMatchesInEveryField) {
    const BenchmarkResult shown = run("Quick", 2);
    BenchmarkResult almost = shown;
    // The key stays the same, but one differing flag makes this another run, so the shown run is
    // put in front of it.
    almost.cacheContaminationWarning = true;
    EXPECT_EQ(comparableRuns(shown, {almost}), (std::vector{shown, almost}));
}

}  // namespace
}  // namespace plovermarch
