#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/CurveAnalysis.h"
#include "data/SegmentSample.h"

namespace plovermarch {

// One sustained write or read pass: its curve, the curve's analysis and its totals.
struct SustainedResult {
    std::string kind;                     // "write" or "read"
    std::vector<SegmentSample> segments;
    CurveAnalysis analysis;
    std::int64_t totalBytes = 0;
    double totalSeconds = 0;
    double overallMBps = 0;
    std::int64_t queueDepth = 0;
    std::int64_t segmentBytes = 0;
    std::string durability = "n/a";      // "full", "fsyncFallback" or "n/a"
    std::int64_t ioErrors = 0;
    bool hitENOSPC = false;
    bool cancelled = false;
    bool timeCapped = false;

    bool operator==(const SustainedResult&) const = default;
};

}  // namespace plovermarch
