/*
 * Checks the functions that turn a run's phase, fraction and live samples into the progress pane's
 * texts, symbols and bar widths. Most tests walk a table of inputs and expected values, with NaN,
 * infinities and numbers too large for an integer among them. The live readout is tested in the
 * order the pane's data takes: the phase picks a series, and the readout and the curve's
 * visibility follow from that series.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shell/controls/FillBar.h"
#include "shell/run/RunProgressContent.h"

namespace plovermarch {
namespace {

using Phase = BenchmarkPhase;
using RunState = BenchmarkViewModel::RunState;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Each sample's index is its position, counted from 0, because it is read from the list's size
// before the sample is added.
std::vector<SegmentSample> samples(std::initializer_list<double> throughputs) {
    std::vector<SegmentSample> list;
    for (double mbps : throughputs) {
        SegmentSample s;
        s.index = static_cast<std::int64_t>(list.size());
        s.throughputMBps = mbps;
        list.push_back(s);
    }
    return list;
}

TEST(RunProgressContent, EveryPhaseHasItsTitleAndSymbol) {
    struct Case {
        Phase phase;
        const char* title;
        const char* symbol;
    } cases[] = {
        {Phase::acquiring, "Acquiring volume", "externaldrive.badge.questionmark"},
        {Phase::preparing, "Preparing test file", "square.and.pencil"},
        {Phase::profiles, "Measuring throughput & IOPS", "speedometer"},
        {Phase::sweep, "Queue-depth sweep", "slider.horizontal.3"},
        {Phase::sustainedWrite, "Sustained write (SLC cliff)", "square.and.arrow.down"},
        {Phase::sustainedRead, "Sustained read (thermal)", "square.and.arrow.up"},
        {Phase::aggregating, "Finalising", "function"},
        {Phase::done, "Done", "checkmark.seal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(rawValue(c.phase));
        EXPECT_EQ(phaseTitle(c.phase), c.title);
        EXPECT_EQ(phaseSymbolName(c.phase), c.symbol);
    }
}

// The text is cut toward zero, so -0.001 gives 0% without a minus sign, and it may pass 100%. The
// bar is held between 0 and its full width instead: 1.2 reads 120% but fills 200 of 200. The two
// also part on huge values, where 1e300 and infinity give a dash beside a full bar.
TEST(RunProgressContent, PercentageAndBarWidthOfAnyFraction) {
    struct Case {
        double fraction;
        const char* percentage;
        double barWidth;  // of a 200-wide bar
    } cases[] = {
        {0, "0%", 0},
        {0.42, "42%", 84},
        {0.999, "99%", 199.8},  // cut, never rounded up to 100%
        {1, "100%", 200},
        {1.2, "120%", 200},
        {-0.1, "-10%", 0},
        {-0.001, "0%", 0},
        {kNaN, "\u2014", 0},
        {kInfinity, "\u2014", 200},
        {-kInfinity, "\u2014", 0},
        {1e300, "\u2014", 200},  // beyond any whole number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(percentageText(c.fraction), c.percentage);
        EXPECT_DOUBLE_EQ(FillBar::fillWidth(c.fraction, 200), c.barWidth);
    }
}

// Shorter numbers are padded with spaces on the left, and the minus sign takes one of the five
// places. The cut goes toward zero, so -3.7 becomes -3. The signed 64-bit limit is about 9.223e18,
// which lets 9.2e18 through and turns 9.3e18 into a dash.
TEST(RunProgressContent, ThroughputReadoutIsFiveWideAndCutToWholeMegabytes) {
    struct Case {
        double mbps;
        const char* text;
    } cases[] = {
        {987.6, "  987"},
        {12.3, "   12"},
        {0, "    0"},
        {99999.9, "99999"},
        {123456.7, "123456"},  // wider numbers in full
        {-3.7, "   -3"},
        {9.2e18, "9200000000000000000"},
        {9.3e18, "\u2014"},  // beyond the 64-bit range
        {kNaN, "\u2014"},
        {kInfinity, "\u2014"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mbps);
        EXPECT_EQ(throughputReadoutText(c.mbps), c.text);
    }
}

// Only the sustained read phase picks the read series; the others pick the writes. The last sample
// is the one shown, so 850.5 followed by 412.9 reads 412. In the two sustained phases an empty
// series still gives a row with a dash, while elsewhere it gives no row at all. When reads start,
// the dash therefore replaces the last write figure.
TEST(RunProgressContent, ReadoutAndCurvePerPhaseFollowTheLiveSeries) {
    const auto writes = samples({850.5, 412.9});
    const auto reads = samples({1500.2});
    const std::vector<SegmentSample> none;
    struct Case {
        const char* name;
        Phase phase;
        // These refer to the vectors above rather than copy them, which the address comparison at
        // the end of the loop depends on.
        const std::vector<SegmentSample>& write;
        const std::vector<SegmentSample>& read;
        std::optional<std::string> number;  // none: no readout row
        bool hasSample;
        const char* label;
    } cases[] = {
        {"profiles: nothing live yet", Phase::profiles, none, none, std::nullopt, false, ""},
        {"sweep", Phase::sweep, none, none, std::nullopt, false, ""},
        {"write starts, no sample", Phase::sustainedWrite, none, none, "\u2014", false, "WRITE THROUGHPUT"},
        {"write samples", Phase::sustainedWrite, writes, none, "  412", true, "WRITE THROUGHPUT"},
        {"read starts after writes", Phase::sustainedRead, writes, none, "\u2014", false, "READ THROUGHPUT"},
        {"read samples", Phase::sustainedRead, writes, reads, " 1500", true, "READ THROUGHPUT"},
        {"aggregating shows writes again", Phase::aggregating, writes, reads, "  412", true, "WRITE THROUGHPUT"},
        {"done", Phase::done, writes, reads, "  412", true, "WRITE THROUGHPUT"},
        {"done without samples", Phase::done, none, none, std::nullopt, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LiveSeries series = liveSeries(c.phase, c.write, c.read);
        const auto readout = liveReadout(c.phase, series);
        EXPECT_EQ(showsLiveCurve(c.phase, series), c.number.has_value());
        // Stops the test on a mismatch, since the lines below dereference both optionals.
        ASSERT_EQ(readout.has_value(), c.number.has_value());
        if (!readout) continue;
        EXPECT_EQ(readout->number, *c.number);
        EXPECT_EQ(readout->hasSample, c.hasSample);
        EXPECT_EQ(readout->label, c.label);
        // The series must refer to the caller's own vector, not a copy, so it is valid only as
        // long as that vector lives.
        EXPECT_EQ(&series.segments, c.phase == Phase::sustainedRead ? &c.read : &c.write);
    }
}

TEST(RunProgressContent, LinesAndCancelEnabling) {
    // An empty status becomes a single space, not an empty string.
    EXPECT_EQ(statusLineText(""), " ");
    EXPECT_EQ(statusLineText("Writing segment 3 of 16\u2026"), "Writing segment 3 of 16\u2026");
    EXPECT_EQ(testFileText(BenchmarkViewModel::BudgetChoice::quick), "Test file: 256 MiB");
    EXPECT_EQ(testFileText(BenchmarkViewModel::BudgetChoice::full), "Test file: 16 GiB");
    for (RunState state : {RunState::idle, RunState::running, RunState::completed, RunState::failed,
                           RunState::cancelled}) {
        EXPECT_EQ(cancelEnabled(state), state == RunState::running);
    }
}

TEST(RunProgressContent, BarFillHasItsMinimum) {
    EXPECT_DOUBLE_EQ(FillBar::fillWidth(0, 180, 2), 2);
    EXPECT_DOUBLE_EQ(FillBar::fillWidth(kNaN, 180, 2), 2);
    EXPECT_DOUBLE_EQ(FillBar::fillWidth(0.005, 180, 2), 2);
    EXPECT_DOUBLE_EQ(FillBar::fillWidth(0.5, 180, 2), 90);
    EXPECT_DOUBLE_EQ(FillBar::fillWidth(3, 180, 2), 180);
}

}  // namespace
}  // namespace plovermarch
