/*
 * Turns the run's raw values into the strings and flags the card draws, keeping nothing between
 * calls. liveSeries picks one sample list for the phase, and liveReadout and showsLiveCurve both
 * work on that result, so the number and the curve follow the same samples. The two number
 * formatters go through wholeNumber and fall back to the dash when it yields nothing.
 */
#include "shell/run/RunProgressContent.h"

#include <algorithm>
#include <cmath>

#include "data/NumberText.h"

namespace plovermarch {

namespace {

// Both views point at string literals, so they stay valid after the struct itself is gone.
struct PhaseLook {
    std::string_view title;
    std::string_view symbol;
};

PhaseLook phaseLook(BenchmarkPhase phase) {
    switch (phase) {
        case BenchmarkPhase::acquiring: return {"Acquiring volume", "externaldrive.badge.questionmark"};
        case BenchmarkPhase::preparing: return {"Preparing test file", "square.and.pencil"};
        case BenchmarkPhase::profiles: return {"Measuring throughput & IOPS", "speedometer"};
        case BenchmarkPhase::sweep: return {"Queue-depth sweep", "slider.horizontal.3"};
        case BenchmarkPhase::sustainedWrite: return {"Sustained write (SLC cliff)", "square.and.arrow.down"};
        case BenchmarkPhase::sustainedRead: return {"Sustained read (thermal)", "square.and.arrow.up"};
        case BenchmarkPhase::aggregating: return {"Finalising", "function"};
        case BenchmarkPhase::done: return {"Done", "checkmark.seal"};
    }
    return {"", ""};
}

bool isSustained(BenchmarkPhase phase) {
    return phase == BenchmarkPhase::sustainedWrite || phase == BenchmarkPhase::sustainedRead;
}

// Cut toward zero, or none when the value is not finite or beyond the 64-bit range.
std::optional<std::int64_t> wholeNumber(double value) {
    const double cut = std::trunc(value);
    // 2^63 is exactly representable; every double below it converts safely.
    constexpr double kLimit = 9223372036854775808.0;
    // Casting a double outside the target range is undefined behaviour, so the range is tested
    // first. -2^63 itself fits and passes, while +2^63 does not. NaN and infinity survive trunc
    // and are caught here.
    if (!std::isfinite(cut) || cut >= kLimit || cut < -kLimit) return std::nullopt;
    return static_cast<std::int64_t>(cut);
}

std::string upperCase(std::string_view text) {
    std::string upper(text);
    // Changes ASCII letters only, whatever the locale: 'a' is 97, and 97 - 32 = 65 is 'A'.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : static_cast<char>(c); });
    return upper;
}

constexpr const char* kNoNumber = "\u2014";

}  // namespace

std::string_view phaseTitle(BenchmarkPhase phase) { return phaseLook(phase).title; }

std::string_view phaseSymbolName(BenchmarkPhase phase) { return phaseLook(phase).symbol; }

LiveSeries liveSeries(BenchmarkPhase phase, const std::vector<SegmentSample>& writeSegments,
                      const std::vector<SegmentSample>& readSegments) {
    // The result holds a reference to the chosen list, so it must not outlive the vector passed
    // in.
    if (phase == BenchmarkPhase::sustainedRead) return {readSegments, "Read throughput"};
    return {writeSegments, "Write throughput"};
}

std::optional<LiveReadout> liveReadout(BenchmarkPhase phase, const LiveSeries& series) {
    const std::string label = upperCase(series.label);
    // Samples count before the phase: a series that has any is shown in unsustained phases too.
    if (!series.segments.empty()) {
        return LiveReadout{throughputReadoutText(series.segments.back().throughputMBps), true, label};
    }
    if (isSustained(phase)) return LiveReadout{kNoNumber, false, label};
    return std::nullopt;
}

bool showsLiveCurve(BenchmarkPhase phase, const LiveSeries& series) {
    return !series.segments.empty() || isSustained(phase);
}

std::string throughputReadoutText(double mbps) {
    const auto whole = wholeNumber(mbps);
    if (!whole) return kNoNumber;
    std::string text = formatInteger(*whole);
    // "987" gets two spaces in front; a text of five or more characters is left whole.
    if (text.size() < 5) text.insert(0, 5 - text.size(), ' ');
    return text;
}

std::string percentageText(double fraction) {
    // 0.429 becomes 42.9 and then "42%". Nothing is clamped, so 1.5 gives "150%".
    const auto whole = wholeNumber(fraction * 100);
    return whole ? formatInteger(*whole) + "%" : kNoNumber;
}

std::string statusLineText(const std::string& message) { return message.empty() ? " " : message; }

std::string testFileText(BenchmarkViewModel::BudgetChoice budget) {
    return budget == BenchmarkViewModel::BudgetChoice::full ? "Test file: 16 GiB" : "Test file: 256 MiB";
}

bool cancelEnabled(BenchmarkViewModel::RunState state) {
    return state == BenchmarkViewModel::RunState::running;
}

}  // namespace plovermarch
