#include "data/LatencyStats.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plovermarch {

double percentile(std::span<const double> sorted, double fraction) {
    const std::size_t n = sorted.size();
    if (n == 0) return 0;
    if (n == 1) return sorted[0];
    const double q = fraction > 0 ? std::min(fraction, 1.0) : 0.0;  // NaN counts as 0
    const double rank = static_cast<double>(n - 1) * q;
    const auto lo = static_cast<std::size_t>(std::floor(rank));
    const auto hi = static_cast<std::size_t>(std::ceil(rank));
    if (lo == hi) return sorted[lo];
    return sorted[lo] + (sorted[hi] - sorted[lo]) * (rank - static_cast<double>(lo));
}

LatencyStats LatencyStats::fromTicks(std::span<const std::uint64_t> samples, Timebase timebase) {
    if (samples.empty()) return {};
    std::vector<double> micros;
    micros.reserve(samples.size());
    for (std::uint64_t ticks : samples) micros.push_back(ticksToMicros(ticks, timebase));
    std::sort(micros.begin(), micros.end());

    double sum = 0;
    for (double value : micros) sum += value;
    const auto n = static_cast<double>(micros.size());
    return LatencyStats{
        .count = static_cast<std::int64_t>(micros.size()),
        .minMicros = micros.front(),
        .meanMicros = sum / n,
        .p50Micros = percentile(micros, 0.5),
        .p90Micros = percentile(micros, 0.9),
        .p99Micros = percentile(micros, 0.99),
        .p999Micros = percentile(micros, 0.999),
        .maxMicros = micros.back(),
    };
}

}  // namespace plovermarch
