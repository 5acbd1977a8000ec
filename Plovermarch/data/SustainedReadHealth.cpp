#include "data/SustainedReadHealth.h"

#include <array>
#include <utility>

#include "data/NumberText.h"

namespace plovermarch {

namespace {
constexpr std::array<std::pair<InferredHealthSignal, std::string_view>, 4> kRawValues = {{
    {InferredHealthSignal::healthy, "healthy"},
    {InferredHealthSignal::thermalStaircase, "thermalStaircase"},
    {InferredHealthSignal::stalling, "stalling"},
    {InferredHealthSignal::inconclusive, "inconclusive"},
}};
}  // namespace

std::string_view rawValue(InferredHealthSignal signal) {
    for (const auto& [value, raw] : kRawValues) {
        if (value == signal) return raw;
    }
    return {};
}

std::optional<InferredHealthSignal> inferredHealthSignalFromRaw(std::string_view raw) {
    for (const auto& [value, text] : kRawValues) {
        if (text == raw) return value;
    }
    return std::nullopt;
}

SustainedReadHealth SustainedReadHealth::infer(const SustainedResult& read,
                                               std::int64_t minimumSegments) {
    SustainedReadHealth health;
    health.plateauMBps = read.analysis.plateauMBps;
    health.stallCount = read.analysis.stallCount;
    health.staircaseDetected = read.analysis.staircaseDetected;
    health.ioErrors = read.ioErrors;
    const std::string plateau = formatFixed(health.plateauMBps, 0);

    if (static_cast<std::int64_t>(read.segments.size()) < minimumSegments) {
        health.signal = InferredHealthSignal::inconclusive;
        health.summary = "Not enough sustained-read data to infer health.";
    } else if (health.staircaseDetected) {
        health.signal = InferredHealthSignal::thermalStaircase;
        health.summary = "Sustained read drifts down and doesn't recover (plateau \u2248 " +
                         plateau +
                         " MB/s) \u2014 thermal/controller throttle suspected. Likely the "
                         "enclosure, not the NAND.";
    } else if (health.stallCount > 0 || health.ioErrors > 0) {
        health.signal = InferredHealthSignal::stalling;
        health.summary = formatInteger(health.stallCount) + " mid-run stall(s) and " +
                         formatInteger(health.ioErrors) +
                         " I/O error(s) during sustained read \u2014 flaky controller or "
                         "cable/enclosure.";
    } else {
        health.signal = InferredHealthSignal::healthy;
        health.summary = "Flat sustained read \u2248 " + plateau +
                         " MB/s, no stalls \u2014 healthy (inferred, not SMART).";
    }
    return health;
}

}  // namespace plovermarch
