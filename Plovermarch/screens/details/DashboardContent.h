#pragma once
// What the Details tab says about one run, beside the views that show it: the link banner's
// label and subline, the warnings under it, the sustained cards' subtitles and the cliff
// sentence, and the wording and colour of an inferred-health signal. Pure functions.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/BenchmarkResult.h"

namespace plovermarch {

// The link's label, "Unknown interface" without a probed link.
std::string bannerLabel(const BenchmarkResult& result);
// "Link: 10 / 10 Gbps · 268.4 MB test · 2 iterations"; the link part only with a negotiated rate.
std::string bannerSubline(const BenchmarkResult& result);

enum class WarningKind { warn, info };

struct DashboardWarning {
    WarningKind kind;
    std::string text;
    bool operator==(const DashboardWarning&) const = default;
};
// Under the banner, in this order: the trained-down link, the durability note, cache contamination.
std::vector<DashboardWarning> dashboardWarnings(const BenchmarkResult& result);

// "850 MB/s", "1000 MB/s" for 999.6, "1.0 GB/s" from 1000 up.
std::string formatSustainedRate(double mbPerSec);
// "1.9 GB/s overall", with " · no cliff" when none was found; none without a write pass.
std::optional<std::string> sustainedWriteSubtitle(const BenchmarkResult& result);
// "2.1 GB/s sustained"; none without a read pass.
std::optional<std::string> sustainedReadSubtitle(const BenchmarkResult& result);
// "Cliff at segment 12 (−45%) — …" when a cliff was found at a known segment, else none. The
// drop is cut to whole percent between 0 and 100; a missing or non-finite fraction reads 0.
std::optional<std::string> cliffSentence(const CurveAnalysis& analysis);
// The drop as a whole percentage, 0 to 100.
std::int64_t cliffDropPercent(std::optional<double> dropFraction);

// "Healthy", "Thermal Staircase", "Stalling", "Inconclusive".
std::string_view healthLabel(InferredHealthSignal signal);
// "#34C759", "#FF9F0A", "#FF3B30", "#8E8E93".
std::string_view healthBadgeColorHex(InferredHealthSignal signal);

}  // namespace plovermarch
