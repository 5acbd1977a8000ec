#pragma once
// Drive health inferred from how the sustained read held up (never from SMART).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/SustainedResult.h"

namespace plovermarch {

enum class InferredHealthSignal { healthy, thermalStaircase, stalling, inconclusive };

std::string_view rawValue(InferredHealthSignal signal);
// Exact match of a raw value; anything else gives none.
std::optional<InferredHealthSignal> inferredHealthSignalFromRaw(std::string_view raw);

struct SustainedReadHealth {
    InferredHealthSignal signal = InferredHealthSignal::inconclusive;
    double plateauMBps = 0;
    std::int64_t stallCount = 0;
    std::int64_t ioErrors = 0;
    bool staircaseDetected = false;
    std::string summary;

    static SustainedReadHealth infer(const SustainedResult& read, std::int64_t minimumSegments);

    bool operator==(const SustainedReadHealth&) const = default;
};

}  // namespace plovermarch
