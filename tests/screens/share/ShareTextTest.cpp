/*
 * Fixes the plain-text summary of a run, first as whole expected texts and then through the
 * smaller functions for its rows, rates, sizes and descriptors. Absent data is the main theme: a
 * missing label, rate pair or grade takes its part of the text away, while a measured zero stays.
 * Verdicts are built by hand, so their input order can differ from the order the rows should have.
 * The date test changes the process's time zone and puts it back when it ends.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "screens/share/ShareText.h"
#include "support/ResultBuilder.h"
#include "support/ScopedEnvironmentVariable.h"

namespace plovermarch {
namespace {
using namespace std::chrono;

// Sets the two fields that the rows are chosen and ordered by; the others keep their defaults.
WorkflowVerdict graded(Workflow workflow, Suitability suitability) {
    WorkflowVerdict verdict;
    verdict.workflow = workflow;
    verdict.suitability = suitability;
    return verdict;
}

// Catalogue order, as the grader gives them: two unknown, the others mixed.
std::vector<WorkflowVerdict> mixedVerdicts() {
    // The grades alternate, so output that merely kept this order would not match the expected
    // text.
    return {graded(Workflow::softwareDevelopment, Suitability::suitable),
            graded(Workflow::photoLightroom, Suitability::unknown),
            graded(Workflow::videoEditing, Suitability::marginal),
            graded(Workflow::audioDAW, Suitability::suitable),
            graded(Workflow::audioRecording, Suitability::unsuitable),
            graded(Workflow::virtualMachines, Suitability::marginal),
            graded(Workflow::databases, Suitability::suitable),
            graded(Workflow::fileMediaServer, Suitability::unknown)};
}

// Flat curves make the overall rates equal the given values: 2830 is shown as 2.8 GB/s and 1870 as
// 1.9 GB/s. The builder itself is returned so that a test can still adjust it.
ResultBuilder fastDisk() {
    ResultBuilder builder;
    builder.writeCurve({1870, 1870}).readCurve({2830, 2830});
    return builder;
}

TEST(ShareSummaryText, FullResultGivesEveryLineWithoutAFinalLineFeed) {
    // Within a grade the rows go by title, so Audio / DAW comes first although Software
    // Development was first in the input.
    const std::string expected =
        "Plovermarch \u2014 T7 Shield\n"
        "EXFAT \u00b7 USB 3.1 Gen 2 (SuperSpeed+, 10 Gbps) \u00b7 Quick run \u00b7 256 MiB \u00b7 2025-03-14\n"
        "\n"
        "Sequential: 2.8 GB/s read \u00b7 1.9 GB/s write\n"
        "\n"
        "What it's good for\n"
        "  \u2713 Audio / DAW \u2014 Well suited\n"
        "  \u2713 Databases \u2014 Well suited\n"
        "  \u2713 Software Development \u2014 Well suited\n"
        "  \u25b3 VM / Containers \u2014 Usable, with caveats\n"
        "  \u25b3 Video Editing \u2014 Usable, with caveats\n"
        "  \u2717 Audio Recording \u2014 Not well suited\n"
        "\n"
        "Measured with Plovermarch";
    EXPECT_EQ(shareSummaryText(fastDisk().build(), mixedVerdicts()), expected);
}

TEST(ShareSummaryText, WithoutSustainedPassesShowsTheProfileMedians) {
    // Without sustained passes the profiles supply both rates. 999.6 reads as 1000 MB/s because
    // the unit is chosen before rounding, and without a mode the size takes its place in "256 MiB
    // run".
    const BenchmarkResult result = ResultBuilder()
                                       .withoutSustained()
                                       .profileMBps("seq1m-r-q8", 999.6)
                                       .profileMBps("seq1m-w-q8", 999.4)
                                       .runMode(std::nullopt)
                                       .interfaceSpeed(std::nullopt)
                                       .build();
    const std::string expected =
        "Plovermarch \u2014 T7 Shield\n"
        "EXFAT \u00b7 256 MiB run \u00b7 2025-03-14\n"
        "\n"
        "Sequential: 1000 MB/s read \u00b7 999 MB/s write\n"
        "\n"
        "What it's good for\n"
        "  \u2713 Databases \u2014 Well suited\n"
        "\n"
        "Measured with Plovermarch";
    EXPECT_EQ(shareSummaryText(result, {graded(Workflow::databases, Suitability::suitable)}), expected);
}

TEST(ShareSummaryText, WithoutARatePairOrRowsLeavesThoseLinesOut) {
    BenchmarkResult result = fastDisk().build();
    // The write rate loses its sustained source here and its fallback profile in the next line.
    // The read rate is still there, but the Sequential line needs both.
    result.writeCliff.reset();
    std::erase_if(result.profiles, [](const AggregatedProfile& p) { return p.id == "seq1m-w-q8"; });
    // An empty label is treated like a missing interface: no empty piece and no doubled dot remain
    // in the line.
    result.interfaceSpeed->label.clear();
    const std::string expected =
        "Plovermarch \u2014 T7 Shield\n"
        "EXFAT \u00b7 Quick run \u00b7 256 MiB \u00b7 2025-03-14\n"
        "\n"
        "What it's good for\n"
        "\n"
        "Measured with Plovermarch";
    // An unknown grade yields no row, yet the heading stays.
    EXPECT_EQ(shareSummaryText(result, {graded(Workflow::databases, Suitability::unknown)}), expected);
}

TEST(ShareSummaryText, DateIsTheUtcDayAlsoJustBeforeLocalMidnight) {
    // St. John's is 3.5 hours behind UTC in March: 23:30 there on the 3rd is 03:00 UTC on the 4th.
    struct ZoneReset {
        // Declared before the variable's guard and so destroyed after it: TZ has its old value
        // again by the time tzset reads it.
        ~ZoneReset() { ::tzset(); }
    } resetAfterwards;
    const test::ScopedEnvironmentVariable zone("TZ", "America/St_Johns");
    ::tzset();
    std::tm local{};
    // The year counts from 1900 and the month from zero, so 2 is March.
    local.tm_year = 2025 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 3;
    local.tm_hour = 23;
    local.tm_min = 30;
    // Lets mktime work out whether daylight saving applies on that day.
    local.tm_isdst = -1;
    const Timestamp finished = system_clock::from_time_t(std::mktime(&local));
    // Stops the test if the zone did not take effect, since the date check would then prove
    // nothing.
    ASSERT_EQ(finished, sys_days{2025y / March / 4} + 3h);

    const BenchmarkResult result = ResultBuilder().finishedAt(finished).build();
    EXPECT_EQ(formatShareDate(result.finishedAt), "2025-03-04");
    EXPECT_NE(shareSummaryText(result, {}).find("\u00b7 2025-03-04\n"), std::string::npos);
}

TEST(ShareVerdictRows, OrderByGradeThenByTitleInCodePoints) {
    // The input is out of order both by grade and by title, and holds one unknown verdict that
    // must drop out.
    const std::vector<WorkflowVerdict> rows = shareVerdictRows(
        {graded(Workflow::videoEditing, Suitability::marginal),
         graded(Workflow::fileMediaServer, Suitability::unsuitable),
         graded(Workflow::virtualMachines, Suitability::marginal),
         graded(Workflow::audioRecording, Suitability::suitable),
         graded(Workflow::photoLightroom, Suitability::unknown),
         graded(Workflow::audioDAW, Suitability::suitable)});
    std::vector<Workflow> order;
    for (const auto& row : rows) order.push_back(row.workflow);
    // Code points decide: the slash in "Audio / DAW" sorts before the R of "Audio Recording", and
    // the capital M of "VM" before the small i of "Video". Ignoring case would swap the last pair.
    EXPECT_EQ(order, (std::vector<Workflow>{Workflow::audioDAW, Workflow::audioRecording,
                                            Workflow::virtualMachines, Workflow::videoEditing,
                                            Workflow::fileMediaServer}));
}

TEST(ShareVerdictRows, WithinOneGradeAllEightTitlesSortCaseSensitively) {
    std::vector<WorkflowVerdict> verdicts;
    // One shared grade leaves the title as the sole sort key.
    for (Workflow w : allWorkflows) verdicts.push_back(graded(w, Suitability::marginal));
    std::vector<Workflow> order;
    for (const auto& row : shareVerdictRows(verdicts)) order.push_back(row.workflow);
    EXPECT_EQ(order, (std::vector<Workflow>{Workflow::audioDAW, Workflow::audioRecording,
                                            Workflow::databases, Workflow::fileMediaServer,
                                            Workflow::photoLightroom, Workflow::softwareDevelopment,
                                            Workflow::virtualMachines, Workflow::videoEditing}));
}

TEST(ShareVerdictRows, UnknownVerdictsNeverBecomeRows) {
    // Two of the eight verdicts are unknown, which leaves six.
    EXPECT_EQ(shareVerdictRows(mixedVerdicts()).size(), 6u);
    std::vector<WorkflowVerdict> unknown;
    for (Workflow w : allWorkflows) unknown.push_back(graded(w, Suitability::unknown));
    EXPECT_TRUE(shareVerdictRows(unknown).empty());
}

TEST(ShareHeadlineRates, SustainedPassesWinOverProfilesAndZeroCounts) {
    BenchmarkResult result = fastDisk().build();
    // Zero is a measured rate, so it must be returned and not replaced by the profile's median.
    result.readThermal->overallMBps = 0;
    const auto rates = shareHeadlineRates(result);
    ASSERT_TRUE(rates);
    EXPECT_EQ(rates->readMBps, 0);
    EXPECT_NEAR(rates->writeMBps, 1870, 1e-6);

    // With both read sources gone there is no result at all, even though the write rate is still
    // known.
    result.readThermal.reset();
    std::erase_if(result.profiles, [](const AggregatedProfile& p) { return p.id == "seq1m-r-q8"; });
    EXPECT_FALSE(shareHeadlineRates(result));
}

// Pairs a size with its expected text.
struct ByteSizeCase {
    std::int64_t bytes;
    const char* text;
};

TEST(FormatByteSize, PowersOf1024WithOneDecimalUnlessWhole) {
    // The unit is picked from the exact size before rounding: 1048575 is one byte short of 1 MiB
    // and stays at 1024.0 KiB. The decimal is dropped when the division is exact, so 1024 gives "1
    // KiB" but 1.97 GiB gives "2.0 GiB". Negative sizes stay in bytes, down to the smallest 64-bit
    // value, whose sign cannot be flipped without overflow, and TiB is the largest unit.
    const ByteSizeCase cases[] = {
        {0, "0 bytes"},
        {-5, "-5 bytes"},
        {1023, "1023 bytes"},
        {1024, "1 KiB"},
        {1536, "1.5 KiB"},
        {1048575, "1024.0 KiB"},
        {1048576, "1 MiB"},
        {std::int64_t{1} << 28, "256 MiB"},
        {std::int64_t{1} << 34, "16 GiB"},
        {2115150070, "2.0 GiB"},  // 1.97 GiB
        {std::int64_t{1} << 40, "1 TiB"},
        {std::int64_t{1} << 52, "4096 TiB"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808 bytes"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatByteSize(c.bytes), c.text) << c.bytes;
}

TEST(FormatThroughput, SwitchesToGigabytesBeforeRounding) {
    // 999.6 is below 1000 and so keeps MB/s, although it rounds to 1000; exactly 1000 is the first
    // value shown in GB/s.
    const std::pair<double, const char*> cases[] = {
        {0, "0 MB/s"}, {999.4, "999 MB/s"}, {999.6, "1000 MB/s"}, {1000, "1.0 GB/s"}, {2500, "2.5 GB/s"}};
    for (const auto& [rate, text] : cases) EXPECT_EQ(formatThroughput(rate), text) << rate;
}

TEST(RunAndDriveDescriptors, EmptyModeAndLabelCountAsAbsent) {
    InterfaceSpeedSnapshot link{"pcie", "PCIe 4.0 x4", 16, 16, false};
    // An empty mode reads the same as none, so the size becomes the run's description.
    EXPECT_EQ(runDescriptor(ResultBuilder().runMode("").build()), "256 MiB run");
    EXPECT_EQ(runDescriptor(ResultBuilder().runMode("Full").build()), "Full run \u00b7 256 MiB");
    // The file system name is put in capitals as a whole, including the part after the dot.
    EXPECT_EQ(driveDescriptor(ResultBuilder().volume("n", "/n", "fuse.sshfs").interfaceSpeed(link).build()),
              "FUSE.SSHFS \u00b7 PCIe 4.0 x4");
    EXPECT_EQ(driveDescriptor(ResultBuilder().interfaceSpeed(std::nullopt).build()), "EXFAT");
}

}  // namespace
}  // namespace plovermarch
