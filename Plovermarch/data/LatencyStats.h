#pragma once
// Per-request latency of one pass reduced to count, mean, min/max and four percentiles, in
// microseconds. Pure value; safe to use from any thread.

#include <cstdint>
#include <span>

#include "data/Timebase.h"

namespace plovermarch {

struct LatencyStats {
    std::int64_t count = 0;
    double minMicros = 0;
    double meanMicros = 0;
    double p50Micros = 0;
    double p90Micros = 0;
    double p99Micros = 0;
    double p999Micros = 0;
    double maxMicros = 0;

    // All samples of one pass (workers joined in worker order), in clock ticks.
    static LatencyStats fromTicks(std::span<const std::uint64_t> samples,
                                  Timebase timebase = Timebase{});

    bool operator==(const LatencyStats&) const = default;
};

// Linear interpolation between the neighbouring samples of an ascending array; 0 when empty.
double percentile(std::span<const double> sorted, double fraction);

}  // namespace plovermarch
