#include "screens/details/DashboardContent.h"

#include <algorithm>
#include <cmath>

#include "data/ByteCountText.h"
#include "data/NumberText.h"

namespace plovermarch {

namespace {

constexpr std::string_view middleDot = " \u00B7 ";

std::optional<std::string> linkPart(const std::optional<InterfaceSpeedSnapshot>& speed) {
    if (!speed || !speed->negotiatedGbps) return std::nullopt;
    std::string rates = formatFixed(*speed->negotiatedGbps, 0);
    if (speed->maxGbps) rates += " / " + formatFixed(*speed->maxGbps, 0);
    return "Link: " + rates + " Gbps";
}

std::string iterationPart(std::int64_t iterations) {
    return formatInteger(iterations) + (iterations == 1 ? " iteration" : " iterations");
}

}  // namespace

std::string bannerLabel(const BenchmarkResult& result) {
    return result.interfaceSpeed ? result.interfaceSpeed->label : "Unknown interface";
}

std::string bannerSubline(const BenchmarkResult& result) {
    std::string subline;
    if (const auto link = linkPart(result.interfaceSpeed)) subline = *link + std::string(middleDot);
    return subline + decimalByteCount(result.testFileBytes) + " test" + std::string(middleDot) +
           iterationPart(result.iterations);
}

std::vector<DashboardWarning> dashboardWarnings(const BenchmarkResult& result) {
    std::vector<DashboardWarning> warnings;
    if (result.interfaceSpeed && result.interfaceSpeed->trainedDown) {
        warnings.push_back(
            {WarningKind::warn, "Link trained down \u2014 possible cable/enclosure bottleneck."});
    }
    if (result.durabilityNote) warnings.push_back({WarningKind::info, *result.durabilityNote});
    if (result.cacheContaminationWarning) {
        warnings.push_back({WarningKind::warn,
                            "Cache contamination detected \u2014 results may reflect RAM, not the drive."});
    }
    return warnings;
}

std::string formatSustainedRate(double mbPerSec) {
    if (mbPerSec >= 1000) return formatFixed(mbPerSec / 1000, 1) + " GB/s";
    return formatFixed(mbPerSec, 0) + " MB/s";
}

std::optional<std::string> sustainedWriteSubtitle(const BenchmarkResult& result) {
    if (!result.writeCliff) return std::nullopt;
    std::string subtitle = formatSustainedRate(result.writeCliff->overallMBps) + " overall";
    if (!result.writeCliff->analysis.cliffDetected) subtitle += std::string(middleDot) + "no cliff";
    return subtitle;
}

std::optional<std::string> sustainedReadSubtitle(const BenchmarkResult& result) {
    if (!result.readThermal) return std::nullopt;
    return formatSustainedRate(result.readThermal->overallMBps) + " sustained";
}

std::int64_t cliffDropPercent(std::optional<double> dropFraction) {
    // Only an altered history file holds a fraction outside 0 to 1; keep the text sensible.
    if (!dropFraction || !std::isfinite(*dropFraction)) return 0;
    return truncateToInteger(std::clamp(*dropFraction, 0.0, 1.0) * 100);
}

std::optional<std::string> cliffSentence(const CurveAnalysis& analysis) {
    if (!analysis.cliffDetected || !analysis.cliffIndex) return std::nullopt;
    return "Cliff at segment " + formatInteger(*analysis.cliffIndex) + " (\u2212" +
           formatInteger(cliffDropPercent(analysis.cliffDropFraction)) +
           "%) \u2014 sustained write collapses past the SLC cache.";
}

std::string_view healthLabel(InferredHealthSignal signal) {
    switch (signal) {
        case InferredHealthSignal::healthy: return "Healthy";
        case InferredHealthSignal::thermalStaircase: return "Thermal Staircase";
        case InferredHealthSignal::stalling: return "Stalling";
        case InferredHealthSignal::inconclusive: return "Inconclusive";
    }
    return "Inconclusive";
}

std::string_view healthBadgeColorHex(InferredHealthSignal signal) {
    switch (signal) {
        case InferredHealthSignal::healthy: return "#34C759";
        case InferredHealthSignal::thermalStaircase: return "#FF9F0A";
        case InferredHealthSignal::stalling: return "#FF3B30";
        case InferredHealthSignal::inconclusive: return "#8E8E93";
    }
    return "#8E8E93";
}

}  // namespace plovermarch
