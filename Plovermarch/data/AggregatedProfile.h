#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/LatencyStats.h"

namespace plovermarch {

struct ProfileMeasurement;

// One I/O profile summarised over a run's iterations.
struct AggregatedProfile {
    std::string id;                  // "seq1m-w-q8", "mixed-70-30-q32", "sweep-r-q4", ...
    std::string label;
    std::string kind;                // "read", "write" or "mixed(70/30)"
    std::int64_t queueDepth = 0;
    std::int64_t requestedBlock = 0;
    std::int64_t actualBlock = 0;
    bool randomOffsets = false;
    std::int64_t iterations = 0;
    double mbPerSecMedian = 0;
    double mbPerSecMin = 0;
    double mbPerSecMax = 0;
    double miBPerSecMedian = 0;      // of the median run
    double iopsMedian = 0;
    double iopsMin = 0;
    double iopsMax = 0;
    LatencyStats latency;            // of the median run
    std::string durability = "n/a";  // of the median run: "full", "fsyncFallback" or "n/a"
    std::int64_t ioErrors = 0;       // summed over the runs
    bool cancelled = false;

    // Runs of one profile id in measurement order; every run counts, cancelled ones too.
    // REQUIRES: runs not empty.
    static AggregatedProfile aggregate(std::span<const ProfileMeasurement> runs);

    bool operator==(const AggregatedProfile&) const = default;
};

}  // namespace plovermarch
