#pragma once
// One pass of one profile reduced to rates, latency, durability and errors. Held in memory
// until the run's measurements are aggregated; never stored.

#include <cstdint>
#include <string>

#include "data/LatencyStats.h"

namespace plovermarch {

struct ProfileMeasurement {
    std::string id;
    std::string label;
    std::string kind;  // IOKind::label()
    std::int64_t queueDepth = 0;
    std::int64_t requestedBlock = 0;
    std::int64_t actualBlock = 0;  // requestedBlock rounded up to the page size
    bool randomOffsets = false;
    std::int64_t bytes = 0;  // moved by successful requests
    double seconds = 0;      // of the pass, its durable flush included
    double mbPerSec = 0;     // 0 when no time elapsed
    double miBPerSec = 0;
    double iops = 0;
    LatencyStats latency;
    std::string durability = "n/a";
    std::int64_t ioErrors = 0;  // failed requests, and a failed flush
    bool cancelled = false;

    bool operator==(const ProfileMeasurement&) const = default;
};

}  // namespace plovermarch
