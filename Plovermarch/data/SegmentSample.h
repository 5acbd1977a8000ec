#pragma once

#include <cstdint>

namespace plovermarch {

// One point of a sustained curve.
struct SegmentSample {
    std::int64_t index = 0;       // segment number within its pass, from 0
    double throughputMBps = 0;    // decimal MB/s
    double p99Micros = 0;         // 99th-percentile request latency of the segment
    std::int64_t bytes = 0;       // bytes transferred in the segment
    double seconds = 0;           // elapsed time of the segment

    bool operator==(const SegmentSample&) const = default;
};

}  // namespace plovermarch
