#include "support/ResultBuilder.h"

#include <span>
#include <stdexcept>

#include "data/CurveAnalysis.h"
#include "data/SustainedReadHealth.h"

namespace plovermarch {

namespace {
using namespace std::chrono;

constexpr std::int64_t kMiB = 1'048'576;
constexpr std::int64_t kQuickFileBytes = 256 * kMiB;
constexpr std::int64_t kQuickSegmentBytes = 16 * kMiB;
constexpr double kQuickPassSeconds = 0.3;
constexpr std::int64_t kSustainedQueueDepth = 8;

struct Entry {
    const char* id;
    const char* label;
    const char* kind;
    std::int64_t block;
    std::int64_t queueDepth;
    bool random;
    double mbPerSec;
};

constexpr Entry kProfiles[] = {
    {"seq1m-w-q8", "Sequential 1 MiB \u00b7 Q8 \u00b7 write", "write", kMiB, 8, false, 930},
    {"seq1m-r-q8", "Sequential 1 MiB \u00b7 Q8 \u00b7 read", "read", kMiB, 8, false, 1010},
    {"seq1m-w-q1", "Sequential 1 MiB \u00b7 Q1 \u00b7 write", "write", kMiB, 1, false, 610},
    {"seq1m-r-q1", "Sequential 1 MiB \u00b7 Q1 \u00b7 read", "read", kMiB, 1, false, 720},
    {"rnd4k-w-q32", "Random 4 KiB \u00b7 Q32 \u00b7 write", "write", 4096, 32, true, 250},
    {"rnd4k-r-q32", "Random 4 KiB \u00b7 Q32 \u00b7 read", "read", 4096, 32, true, 310},
    {"rnd4k-w-q1", "Random 4 KiB \u00b7 Q1 \u00b7 write (latency)", "write", 4096, 1, true, 68},
    {"rnd4k-r-q1", "Random 4 KiB \u00b7 Q1 \u00b7 read (latency)", "read", 4096, 1, true, 45},
    {"mixed-70-30-q32", "Mixed 70/30 \u00b7 4 KiB \u00b7 Q32", "mixed(70/30)", 4096, 32, true, 180},
};

constexpr Entry kSweep[] = {
    {"sweep-r-q1", "QD sweep \u00b7 random 4 KiB read \u00b7 Q1", "read", 4096, 1, true, 45},
    {"sweep-r-q4", "QD sweep \u00b7 random 4 KiB read \u00b7 Q4", "read", 4096, 4, true, 150},
    {"sweep-r-q16", "QD sweep \u00b7 random 4 KiB read \u00b7 Q16", "read", 4096, 16, true, 260},
    {"sweep-r-q32", "QD sweep \u00b7 random 4 KiB read \u00b7 Q32", "read", 4096, 32, true, 305},
};

// The median run's MB/s sets every rate; the slower and faster iterations lie 3 % around it.
void setRates(AggregatedProfile& p, double mbPerSec) {
    const double iops = mbPerSec * 1e6 / static_cast<double>(p.actualBlock);
    p.mbPerSecMedian = mbPerSec;
    p.mbPerSecMin = mbPerSec * 0.97;
    p.mbPerSecMax = mbPerSec * 1.03;
    p.miBPerSecMedian = mbPerSec * 1e6 / static_cast<double>(kMiB);
    p.iopsMedian = iops;
    p.iopsMin = iops * 0.97;
    p.iopsMax = iops * 1.03;
    // Little's law: each of the queue's requests takes depth / IOPS seconds.
    const double meanMicros = iops > 0 ? static_cast<double>(p.queueDepth) / iops * 1e6 : 0;
    const auto count = static_cast<std::int64_t>(iops * kQuickPassSeconds);
    p.latency = ResultBuilder::latencyWithMean(meanMicros, count);
}

AggregatedProfile aggregated(const Entry& e, std::int64_t iterations) {
    AggregatedProfile p;
    p.id = e.id;
    p.label = e.label;
    p.kind = e.kind;
    p.queueDepth = e.queueDepth;
    p.requestedBlock = e.block;
    p.actualBlock = e.block;
    p.randomOffsets = e.random;
    p.iterations = iterations;
    p.durability = std::string_view(e.kind) == "read" ? "n/a" : "full";
    setRates(p, e.mbPerSec);
    return p;
}

SustainedResult sustainedPass(std::string kind, const std::vector<double>& throughputs,
                              double p99Micros) {
    SustainedResult r;
    r.kind = std::move(kind);
    r.queueDepth = kSustainedQueueDepth;
    r.segmentBytes = kQuickSegmentBytes;
    r.durability = r.kind == "write" ? "full" : "n/a";
    for (std::size_t i = 0; i < throughputs.size(); ++i) {
        const double seconds =
            throughputs[i] > 0 ? static_cast<double>(kQuickSegmentBytes) / (throughputs[i] * 1e6)
                               : 1.0;
        r.segments.push_back({.index = static_cast<std::int64_t>(i),
                              .throughputMBps = throughputs[i],
                              .p99Micros = p99Micros,
                              .bytes = kQuickSegmentBytes,
                              .seconds = seconds});
    }
    r.analysis = CurveAnalysis::analyze(r.segments);
    for (const auto& s : r.segments) {
        r.totalBytes += s.bytes;
        r.totalSeconds += s.seconds;
    }
    r.overallMBps =
        r.totalSeconds > 0 ? static_cast<double>(r.totalBytes) / r.totalSeconds / 1e6 : 0;
    return r;
}

std::vector<std::string> idsOf(std::span<const Entry> entries) {
    std::vector<std::string> ids;
    for (const auto& e : entries) ids.emplace_back(e.id);
    return ids;
}

std::vector<double> flat(double mbPerSec, double wobble) {
    std::vector<double> curve;
    for (int i = 0; i < 16; ++i) curve.push_back(mbPerSec + (i % 3 - 1) * wobble);
    return curve;
}

}  // namespace

ResultBuilder::ResultBuilder() {
    result_.schemaVersion = 1;
    result_.volumeName = "T7 Shield";
    result_.volumeMountPath = "/media/tester/T7 Shield";
    result_.fsType = "exfat";
    result_.interfaceSpeed =
        InterfaceSpeedSnapshot{"usb", "USB 3.1 Gen 2 (SuperSpeed+, 10 Gbps)", 10.0, {}, false};
    result_.testFileBytes = kQuickFileBytes;
    result_.iterations = 2;
    result_.runMode = "Quick";
    finishedAt(sys_days{2025y / March / 14} + 9h + 26min + 53s);
    for (const auto& e : kProfiles) result_.profiles.push_back(aggregated(e, 2));
    for (const auto& e : kSweep) result_.qdSweep.push_back(aggregated(e, 1));
    writeCurve(flat(930, 12));
    readCurve(flat(1005, 8));
}

ResultBuilder& ResultBuilder::volume(std::string name, std::string mountPath, std::string fsType) {
    result_.volumeName = std::move(name);
    result_.volumeMountPath = std::move(mountPath);
    result_.fsType = std::move(fsType);
    return *this;
}

ResultBuilder& ResultBuilder::finishedAt(Timestamp finished) {
    result_.finishedAt = finished;
    result_.startedAt = finished - 10s;
    return *this;
}

ResultBuilder& ResultBuilder::runMode(std::optional<std::string> mode) {
    result_.runMode = std::move(mode);
    return *this;
}

ResultBuilder& ResultBuilder::interfaceSpeed(std::optional<InterfaceSpeedSnapshot> speed) {
    result_.interfaceSpeed = std::move(speed);
    return *this;
}

ResultBuilder& ResultBuilder::durabilityNote(std::optional<std::string> note) {
    result_.durabilityNote = std::move(note);
    return *this;
}

ResultBuilder& ResultBuilder::cacheContaminationWarning(bool warning) {
    result_.cacheContaminationWarning = warning;
    return *this;
}

ResultBuilder& ResultBuilder::profileMBps(std::string_view id, double mbPerSecMedian) {
    setRates(profileById(id), mbPerSecMedian);
    return *this;
}

ResultBuilder& ResultBuilder::profileLatency(std::string_view id, LatencyStats latency) {
    profileById(id).latency = latency;
    return *this;
}

ResultBuilder& ResultBuilder::writeCurve(const std::vector<double>& throughputs) {
    result_.writeCliff = sustainedPass("write", throughputs, 2400);
    return *this;
}

ResultBuilder& ResultBuilder::readCurve(const std::vector<double>& throughputs) {
    const std::int64_t errors = result_.readThermal ? result_.readThermal->ioErrors : 0;
    result_.readThermal = sustainedPass("read", throughputs, 1900);
    result_.readThermal->ioErrors = errors;
    refreshRead();
    return *this;
}

ResultBuilder& ResultBuilder::readP99s(const std::vector<double>& p99Micros) {
    if (!result_.readThermal || p99Micros.size() != result_.readThermal->segments.size()) {
        throw std::invalid_argument("ResultBuilder: one p99 per read segment");
    }
    for (std::size_t i = 0; i < p99Micros.size(); ++i) {
        result_.readThermal->segments[i].p99Micros = p99Micros[i];
    }
    result_.readThermal->analysis = CurveAnalysis::analyze(result_.readThermal->segments);
    refreshRead();
    return *this;
}

ResultBuilder& ResultBuilder::readIoErrors(std::int64_t errors) {
    if (!result_.readThermal) throw std::invalid_argument("ResultBuilder: no read pass");
    result_.readThermal->ioErrors = errors;
    refreshRead();
    return *this;
}

ResultBuilder& ResultBuilder::withoutSustained() {
    result_.writeCliff.reset();
    result_.readThermal.reset();
    result_.inferredHealth.reset();
    return *this;
}

LatencyStats ResultBuilder::latencyWithMean(double meanMicros, std::int64_t count) {
    return LatencyStats{.count = count,
                        .minMicros = meanMicros * 0.5,
                        .meanMicros = meanMicros,
                        .p50Micros = meanMicros * 0.95,
                        .p90Micros = meanMicros * 1.3,
                        .p99Micros = meanMicros * 2.0,
                        .p999Micros = meanMicros * 4.0,
                        .maxMicros = meanMicros * 10.0};
}

AggregatedProfile& ResultBuilder::profileById(std::string_view id) {
    for (auto* list : {&result_.profiles, &result_.qdSweep}) {
        for (auto& p : *list) {
            if (p.id == id) return p;
        }
    }
    throw std::invalid_argument("ResultBuilder: unknown profile id " + std::string(id));
}

void ResultBuilder::refreshRead() {
    result_.inferredHealth = SustainedReadHealth::infer(*result_.readThermal, 4);
}

const std::vector<std::string>& standardProfileIds() {
    static const std::vector<std::string> ids = idsOf(kProfiles);
    return ids;
}

const std::vector<std::string>& sweepProfileIds() {
    static const std::vector<std::string> ids = idsOf(kSweep);
    return ids;
}

}  // namespace plovermarch
