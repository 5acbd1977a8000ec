#pragma once
// What the live progress card shows for the run model's values: pure functions, so the rules
// are tested without a widget and the view only follows them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/SegmentSample.h"
#include "engine/BenchmarkProgress.h"
#include "shell/model/BenchmarkViewModel.h"

namespace plovermarch {

// The phase's title in the card's header: "Acquiring volume", "Measuring throughput & IOPS"...
std::string_view phaseTitle(BenchmarkPhase phase);
// The symbol name of the phase's header icon.
std::string_view phaseSymbolName(BenchmarkPhase phase);

// The segments the readout and the curve follow, and their label.
struct LiveSeries {
    const std::vector<SegmentSample>& segments;
    std::string_view label;  // "Read throughput" or "Write throughput"
};
// The read series while the sustained read runs, the write series in every other phase.
LiveSeries liveSeries(BenchmarkPhase phase, const std::vector<SegmentSample>& writeSegments,
                      const std::vector<SegmentSample>& readSegments);

// The large readout above the live curve.
struct LiveReadout {
    std::string number;  // "%5d" of the latest throughput, or "—" when there is none to show
    bool hasSample;      // accent-coloured; "—" without a sample is drawn in secondary text
    std::string label;   // the series' label in capitals
};
// Shown once the series has a sample, and during the sustained phases already before it.
std::optional<LiveReadout> liveReadout(BenchmarkPhase phase, const LiveSeries& series);
// The curve is shown when the readout is.
bool showsLiveCurve(BenchmarkPhase phase, const LiveSeries& series);

// A throughput cut to a whole number, right-aligned in five characters ("  987"); "—" for a
// value that is not finite or lies beyond the 64-bit range.
std::string throughputReadoutText(double mbps);
// The whole percent of the fraction, cut toward zero ("42%"); "—" when it cannot be a number.
std::string percentageText(double fraction);

// The status line keeps its height: an empty message shows as a single space.
std::string statusLineText(const std::string& message);
// "Test file: 256 MiB" or "Test file: 16 GiB": the budget's nominal size.
std::string testFileText(BenchmarkViewModel::BudgetChoice budget);
// Cancel is offered only while the run is going.
bool cancelEnabled(BenchmarkViewModel::RunState state);

}  // namespace plovermarch
