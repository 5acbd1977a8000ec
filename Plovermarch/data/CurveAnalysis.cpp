#include "data/CurveAnalysis.h"

#include <algorithm>

#include "data/NumberText.h"

namespace plovermarch {

namespace {
constexpr double kCliffThreshold = 0.8;    // of the plateau: below it a segment is "low"
constexpr int kCliffRun = 3;               // low segments in a row that make a cliff
constexpr double kRecoveryLevel = 0.9;     // of the plateau: reaching it undoes a staircase
constexpr double kStallThroughput = 0.02;  // of the plateau: at most this is a stall
constexpr double kStallLatencyFactor = 5;  // times the median p99: above it is a stall

std::vector<double> throughputs(std::span<const SegmentSample> samples) {
    std::vector<double> values;
    values.reserve(samples.size());
    for (const auto& s : samples) values.push_back(s.throughputMBps);
    return values;
}

// The first and last quarter of the curve, rounded, at least one segment.
std::size_t baselineWindow(std::size_t n) {
    const auto w = roundHalfAwayFromZero(static_cast<double>(n) * 0.25);
    return static_cast<std::size_t>(std::clamp<std::int64_t>(w, 1, static_cast<std::int64_t>(n)));
}

void findCliff(const std::vector<double>& thr, double plateau, CurveAnalysis& out) {
    const double threshold = plateau * kCliffThreshold;
    int run = 0;
    for (std::size_t i = 0; i < thr.size(); ++i) {
        run = thr[i] < threshold ? run + 1 : 0;
        if (run == kCliffRun) {
            const std::size_t first = i - (kCliffRun - 1);
            out.cliffDetected = true;
            out.cliffIndex = static_cast<std::int64_t>(first);
            out.cliffDropFraction = 1 - thr[first] / plateau;
            return;
        }
    }
}

void findStalls(std::span<const SegmentSample> samples, double plateau, CurveAnalysis& out) {
    std::vector<double> p99s;
    p99s.reserve(samples.size());
    for (const auto& s : samples) p99s.push_back(s.p99Micros);
    const double medianP99 = CurveAnalysis::median(std::move(p99s));
    for (const auto& s : samples) {
        const bool starved = s.throughputMBps <= plateau * kStallThroughput;
        const bool spiked = medianP99 > 0 && s.p99Micros > medianP99 * kStallLatencyFactor;
        if (starved || spiked) out.stallIndices.push_back(s.index);
    }
    out.stallCount = static_cast<std::int64_t>(out.stallIndices.size());
}

bool isStaircase(const std::vector<double>& thr, double plateau, std::size_t window) {
    const double threshold = plateau * kCliffThreshold;
    const auto firstLow =
        std::find_if(thr.begin(), thr.end(), [&](double v) { return v < threshold; });
    if (firstLow == thr.end()) return false;
    const bool recovers =
        std::any_of(firstLow, thr.end(), [&](double v) { return v >= plateau * kRecoveryLevel; });
    const double tail = CurveAnalysis::median(std::vector<double>(thr.end() - window, thr.end()));
    return !recovers && tail < threshold;
}
}  // namespace

double CurveAnalysis::median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    if (values.size() % 2 == 1) return values[mid];
    return (values[mid - 1] + values[mid]) * 0.5;
}

const CurveAnalysis& CurveAnalysis::empty() {
    static const CurveAnalysis none{};
    return none;
}

CurveAnalysis CurveAnalysis::analyze(std::span<const SegmentSample> samples) {
    if (samples.size() < 2) return empty();
    const std::vector<double> thr = throughputs(samples);
    const std::size_t window = baselineWindow(thr.size());
    const double plateau = median(std::vector<double>(thr.begin(), thr.begin() + window));
    if (!(plateau > 0)) return empty();

    CurveAnalysis out;
    out.plateauMBps = plateau;
    findCliff(thr, plateau, out);
    findStalls(samples, plateau, out);
    out.staircaseDetected = isStaircase(thr, plateau, window);
    return out;
}

}  // namespace plovermarch
