#pragma once
// The shape of one sustained curve: plateau, cliff, stalls and staircase. Pure function of the
// samples.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "data/SegmentSample.h"

namespace plovermarch {

struct CurveAnalysis {
    double plateauMBps = 0;
    bool cliffDetected = false;
    std::optional<std::int64_t> cliffIndex;     // present exactly when cliffDetected
    std::optional<double> cliffDropFraction;    // present exactly when cliffDetected
    std::int64_t stallCount = 0;
    std::vector<std::int64_t> stallIndices;     // `index` values of the stalled segments
    bool staircaseDetected = false;

    static CurveAnalysis analyze(std::span<const SegmentSample> samples);
    // 0 for no values; the middle value, or the mean of the two middle values.
    static double median(std::vector<double> values);
    static const CurveAnalysis& empty();

    bool operator==(const CurveAnalysis&) const = default;
};

}  // namespace plovermarch
