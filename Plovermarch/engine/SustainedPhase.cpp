#include "engine/SustainedPhase.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "data/LatencyStats.h"
#include "data/NumberText.h"
#include "engine/FlushDurability.h"
#include "engine/MonotonicClock.h"
#include "engine/PageSize.h"
#include "engine/WorkerPool.h"

namespace plovermarch {

namespace {
constexpr std::int64_t kSegmentQueueDepth = 8;
constexpr std::int64_t kSustainedChunkTarget = 1'048'576;

// What tells the two phases apart.
struct PhaseStyle {
    const char* kind;
    BenchmarkPhase phase;
    const char* startMessage;
    const char* segmentVerb;
    double firstFraction;
    double fractionSpan;
    // Its own literal, not first + span, which is not exactly 0.82 in binary: the next phase
    // starts at exactly this value and the progress must never step back.
    double lastFraction;
};

const PhaseStyle& styleOf(SustainedKind kind) {
    static const PhaseStyle write{"write",
                                  BenchmarkPhase::sustainedWrite,
                                  "Sustained write (SLC-cliff)\u2026",
                                  "Writing",
                                  0.62,
                                  0.2,
                                  0.82};
    static const PhaseStyle read{"read",
                                 BenchmarkPhase::sustainedRead,
                                 "Sustained read (thermal)\u2026",
                                 "Reading",
                                 0.82,
                                 0.15,
                                 0.97};
    return kind == SustainedKind::write ? write : read;
}

PassPlan segmentPlan(SustainedKind kind, int fd, std::int64_t offset, std::int64_t length) {
    PassPlan plan;
    plan.fd = fd;
    plan.baseOffset = offset;
    plan.regionBytes = length;
    plan.blockSize = sustainedChunkBytes();
    plan.queueDepth = kSegmentQueueDepth;
    plan.kind = kind == SustainedKind::write ? IOKind::write() : IOKind::read();
    plan.stop = StopCondition::totalBytes(length);
    return plan;
}

SegmentSample sampleOf(std::int64_t index, const PassResult& pass) {
    SegmentSample sample;
    sample.index = index;
    sample.bytes = pass.totalBytes();
    sample.seconds = elapsedSeconds(pass.startTick, pass.endTick);
    sample.throughputMBps =
        sample.seconds > 0 ? static_cast<double>(sample.bytes) / sample.seconds / 1e6 : 0;
    sample.p99Micros = LatencyStats::fromTicks(pass.mergedLatencyTicks()).p99Micros;
    return sample;
}

void reportSegment(const PhaseStyle& style, const SegmentSample& sample, std::int64_t reported,
                   std::int64_t count, const BenchmarkEventSink& emit) {
    emit(progress::Segment{style.kind, sample});
    const double share =
        static_cast<double>(reported) * style.fractionSpan / static_cast<double>(count);
    emit(progress::Status{style.phase,
                          std::string(style.segmentVerb) + " segment " +
                              formatInteger(std::min(count, reported)) + " of " +
                              formatInteger(count) + "\u2026",
                          std::min(style.firstFraction + share, style.lastFraction)});
}

SustainedResult emptyResult(const PhaseStyle& style, const RunBudget& budget) {
    SustainedResult result;
    result.kind = style.kind;
    result.queueDepth = kSegmentQueueDepth;
    result.segmentBytes = budget.segmentBytes;
    return result;
}

void finish(SustainedResult& result, std::optional<FlushDurability> durability) {
    result.analysis = CurveAnalysis::analyze(result.segments);
    result.overallMBps = result.totalSeconds > 0
                             ? static_cast<double>(result.totalBytes) / result.totalSeconds / 1e6
                             : 0;
    result.durability = durabilityText(durability);
}
}  // namespace

std::int64_t sustainedChunkBytes() {
    static const std::int64_t chunk = roundUpToPage(kSustainedChunkTarget);
    return chunk;
}

std::int64_t sustainedSegmentCount(std::int64_t fileBytes, std::int64_t segmentBytes) {
    return std::max<std::int64_t>((fileBytes + segmentBytes - 1) / segmentBytes, 1);
}

SustainedResult runSustainedPhase(SustainedKind kind, int fd, std::int64_t fileBytes,
                                  const RunBudget& budget, RunControl& control, Env& env,
                                  const BenchmarkEventSink& emit) {
    const PhaseStyle& style = styleOf(kind);
    emit(progress::Status{style.phase, style.startMessage, style.firstFraction});

    const std::uint64_t t0 = env.nowTicks();
    const std::int64_t count = sustainedSegmentCount(fileBytes, budget.segmentBytes);
    const std::int64_t chunk = sustainedChunkBytes();
    SustainedResult result = emptyResult(style, budget);
    std::optional<FlushDurability> durability;

    for (std::int64_t i = 0; i < count; ++i) {
        if (control.isCancelled()) {
            result.cancelled = true;
            break;
        }
        const std::uint64_t now = env.nowTicks();
        if (now > t0 && elapsedSeconds(t0, now) >= budget.sustainedCapSeconds) {
            result.timeCapped = true;
            break;
        }
        const std::int64_t offset = i * budget.segmentBytes;
        const std::int64_t length = std::min(budget.segmentBytes, fileBytes - offset);
        if (length < chunk) break;
        assert(offset % pageSize() == 0 && chunk % pageSize() == 0);

        WorkerPool pool(env);
        const PassResult pass = pool.run(segmentPlan(kind, fd, offset, length));
        control.failIfNothingSucceeded(pass.totalIOErrors(), pass.totalOps(), pool.firstError());
        if (control.failure()) {
            result.cancelled = true;
            break;
        }
        const SegmentSample sample = sampleOf(i, pass);
        result.segments.push_back(sample);
        reportSegment(style, sample, static_cast<std::int64_t>(result.segments.size()), count,
                      emit);

        result.totalBytes += sample.bytes;
        result.totalSeconds += sample.seconds;
        result.ioErrors += pass.totalIOErrors();
        if (pass.durability) durability = pass.durability;
        if (pass.hitENOSPC) {
            result.hitENOSPC = true;
            break;
        }
    }
    finish(result, durability);
    return result;
}

}  // namespace plovermarch
