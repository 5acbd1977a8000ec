/*
 * Pins the exact texts and colours that the dashboard derives from a benchmark result: banner,
 * warnings, sustained-rate subtitles, cliff sentence and health badge. A result comes from
 * ResultBuilder, is changed in the fields under test and goes to free functions, so no widget is
 * needed. Several cases leave an optional input absent, to fix whether the text is then shortened,
 * filled with a zero or left out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "screens/details/DashboardContent.h"
#include "support/ResultBuilder.h"

namespace plovermarch {
namespace {

using ::testing::ElementsAre;

// Gives a link that is not trained down; a test that needs the opposite sets the flag afterwards.
InterfaceSpeedSnapshot link(std::optional<double> negotiated, std::optional<double> max) {
    return {"usb", "USB 3.2 Gen 2", negotiated, max, false};
}

TEST(DashboardContent, BannerSublineJoinsLinkSizeAndIterations) {
    struct Case {
        const char* name;
        std::optional<InterfaceSpeedSnapshot> speed;
        std::int64_t bytes;
        std::int64_t iterations;
        const char* subline;
    } cases[] = {
        {"no link, one iteration", std::nullopt, 268'435'456, 1, "268.4 MB test \u00B7 1 iteration"},
        {"both rates", link(40, 40), 1'073'741'824, 3,
         "Link: 40 / 40 Gbps \u00B7 1.07 GB test \u00B7 3 iterations"},
        {"negotiated only", link(10, std::nullopt), 268'435'456, 2,
         "Link: 10 Gbps \u00B7 268.4 MB test \u00B7 2 iterations"},
        {"max only", link(std::nullopt, 40), 268'435'456, 2, "268.4 MB test \u00B7 2 iterations"},
        {"ties round to even, zero bytes", link(2.5, 1.5), 0, 0,
         "Link: 2 / 2 Gbps \u00B7 0 bytes test \u00B7 0 iterations"},
    };
    // Sizes use decimal units: 268,435,456 bytes are 268.4 MB and 1,073,741,824 are 1.07 GB. Rates
    // are whole numbers with ties to even, so 2.5 and 1.5 both read 2. The link part hangs on the
    // negotiated rate: a maximum alone drops it. Only a count of exactly 1 takes the singular
    // "iteration".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BenchmarkResult result = ResultBuilder().interfaceSpeed(c.speed).build();
        result.testFileBytes = c.bytes;
        result.iterations = c.iterations;
        EXPECT_EQ(bannerSubline(result), c.subline);
    }
    EXPECT_EQ(bannerLabel(ResultBuilder().interfaceSpeed(std::nullopt).build()), "Unknown interface");
    EXPECT_EQ(bannerLabel(ResultBuilder().interfaceSpeed(link(10, 10)).build()), "USB 3.2 Gen 2");
}

TEST(DashboardContent, WarningsComeTrainedDownThenDurabilityThenCache) {
    InterfaceSpeedSnapshot trained = link(5, 10);
    trained.trainedDown = true;
    const BenchmarkResult all = ResultBuilder()
                                    .interfaceSpeed(trained)
                                    .durabilityNote("Some writes were flushed with fdatasync.")
                                    .cacheContaminationWarning(true)
                                    .build();
    // ElementsAre compares position by position, so the order is part of the contract, as well as
    // the kind and the text.
    EXPECT_THAT(dashboardWarnings(all),
                ElementsAre(DashboardWarning{WarningKind::warn,
                                             "Link trained down \u2014 possible cable/enclosure bottleneck."},
                            DashboardWarning{WarningKind::info, "Some writes were flushed with fdatasync."},
                            DashboardWarning{WarningKind::warn, "Cache contamination detected \u2014 results "
                                                                "may reflect RAM, not the drive."}));
    // The builder's default result sets off none of the three warnings, so tests can add just the
    // ones they want.
    EXPECT_TRUE(dashboardWarnings(ResultBuilder().build()).empty());
    EXPECT_THAT(dashboardWarnings(ResultBuilder().durabilityNote("").build()),
                ElementsAre(DashboardWarning{WarningKind::info, ""}));
}

TEST(DashboardContent, SustainedRateSwitchesToGigabytesAtOneThousand) {
    EXPECT_EQ(formatSustainedRate(850), "850 MB/s");
    // The unit is chosen from the unrounded rate: 999.6 is below 1000, stays in MB/s and only then
    // rounds to "1000".
    EXPECT_EQ(formatSustainedRate(999.6), "1000 MB/s");
    EXPECT_EQ(formatSustainedRate(1000), "1.0 GB/s");
    EXPECT_EQ(formatSustainedRate(2345), "2.3 GB/s");
    // NaN has to come out as text in the MB/s form, not fail.
    EXPECT_EQ(formatSustainedRate(NAN), "nan MB/s");
    // Only the start is compared, as a rate this large prints hundreds of digits; the point is
    // that it is neither cut short nor garbled.
    EXPECT_EQ(formatSustainedRate(1e300).substr(0, 2), "10");
}

TEST(DashboardContent, SubtitlesFollowThePassesAndTheCliff) {
    BenchmarkResult result = ResultBuilder().build();
    // The builder's default result has to hold both sustained passes, since they are written
    // through here without a check.
    result.writeCliff->overallMBps = 1930;
    result.writeCliff->analysis.cliffDetected = false;
    result.readThermal->overallMBps = 850;
    EXPECT_EQ(sustainedWriteSubtitle(result), "1.9 GB/s overall \u00B7 no cliff");
    EXPECT_EQ(sustainedReadSubtitle(result), "850 MB/s sustained");
    result.writeCliff->analysis.cliffDetected = true;
    // A cliff without a segment index can be neither placed nor denied, so the subtitle keeps the
    // rate and drops its second part.
    result.writeCliff->analysis.cliffIndex.reset();
    EXPECT_EQ(sustainedWriteSubtitle(result), "1.9 GB/s overall");
    const BenchmarkResult none = ResultBuilder().withoutSustained().build();
    EXPECT_EQ(sustainedWriteSubtitle(none), std::nullopt);
    EXPECT_EQ(sustainedReadSubtitle(none), std::nullopt);
}

TEST(DashboardContent, CliffSentenceNamesTheSegmentAndTheWholePercentDrop) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        bool detected;
        std::optional<std::int64_t> index;
        std::optional<double> fraction;
        std::optional<std::string> sentence;
    } cases[] = {
        {true, 0, 0.456,
         "Cliff at segment 0 (\u221245%) \u2014 sustained write collapses past the SLC cache."},
        {true, 60, std::nullopt,
         "Cliff at segment 60 (\u22120%) \u2014 sustained write collapses past the SLC cache."},
        {true, std::nullopt, 0.5, std::nullopt},
        {false, 12, 0.5, std::nullopt},
        // Only an altered history holds these: never an undefined conversion, never a garbled text.
        {true, 3, NAN, "Cliff at segment 3 (\u22120%) \u2014 sustained write collapses past the SLC cache."},
        {true, 3, inf, "Cliff at segment 3 (\u22120%) \u2014 sustained write collapses past the SLC cache."},
        {true, 3, 1e300, "Cliff at segment 3 (\u2212100%) \u2014 sustained write collapses past the SLC cache."},
        {true, 3, -0.2, "Cliff at segment 3 (\u22120%) \u2014 sustained write collapses past the SLC cache."},
    };
    // The drop is cut to a whole percent, not rounded: 0.456 gives 45.6 and so 45. A missing, NaN,
    // infinite or negative fraction reads 0, while a huge finite one such as 1e300 is held at 100.
    // Without an index, or with no cliff detected, there is no sentence, whatever the fraction
    // says.
    for (const auto& c : cases) {
        CurveAnalysis analysis;
        analysis.cliffDetected = c.detected;
        analysis.cliffIndex = c.index;
        analysis.cliffDropFraction = c.fraction;
        EXPECT_EQ(cliffSentence(analysis), c.sentence);
    }
}

TEST(DashboardContent, EachHealthSignalHasItsLabelAndColour) {
    struct Case {
        InferredHealthSignal signal;
        const char* label;
        const char* hex;
    } cases[] = {
        {InferredHealthSignal::healthy, "Healthy", "#34C759"},
        {InferredHealthSignal::thermalStaircase, "Thermal Staircase", "#FF9F0A"},
        {InferredHealthSignal::stalling, "Stalling", "#FF3B30"},
        {InferredHealthSignal::inconclusive, "Inconclusive", "#8E8E93"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(healthLabel(c.signal), c.label);
        EXPECT_EQ(healthBadgeColorHex(c.signal), c.hex);
    }
}

}  // namespace
}  // namespace plovermarch
