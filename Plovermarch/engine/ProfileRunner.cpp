#include "engine/ProfileRunner.h"

#include <algorithm>
#include <cassert>

#include "engine/MonotonicClock.h"
#include "engine/PageSize.h"

namespace plovermarch {

namespace {
// Enough for a virtual disk to recover from the start of 32 worker threads, and short of the
// 100 ms idle after which NVMe power saving (APST) drops a drive into a slow-waking state.
constexpr double workerSettleSeconds = 0.05;
}  // namespace

ProfileMeasurement runProfile(const ProfileSpec& profile, int fd, std::int64_t testFileBytes,
                              WorkerPool& pool) {
    assert(profile.queueDepth >= 1);
    const std::int64_t actualBlock = roundUpToPage(profile.requestedBlock);
    PassPlan plan;
    plan.fd = fd;
    plan.baseOffset = 0;
    plan.regionBytes = std::max(testFileBytes, actualBlock);
    plan.blockSize = actualBlock;
    plan.queueDepth = profile.queueDepth;
    plan.kind = profile.kind;
    plan.randomOffsets = profile.randomOffsets;
    plan.stop = profile.stop;
    plan.settleSeconds = workerSettleSeconds;
    const PassResult pass = pool.run(plan);

    ProfileMeasurement m;
    m.id = profile.id;
    m.label = profile.label;
    m.kind = profile.kind.label();
    m.queueDepth = profile.queueDepth;
    m.requestedBlock = profile.requestedBlock;
    m.actualBlock = actualBlock;
    m.randomOffsets = profile.randomOffsets;
    m.bytes = pass.totalBytes();
    m.seconds = elapsedSeconds(pass.startTick, pass.endTick);
    if (m.seconds > 0) {
        m.mbPerSec = static_cast<double>(m.bytes) / m.seconds / 1'000'000;
        m.miBPerSec = static_cast<double>(m.bytes) / m.seconds * 0x1.0p-20;
        m.iops = static_cast<double>(pass.totalOps()) / m.seconds;
    }
    m.latency = LatencyStats::fromTicks(pass.mergedLatencyTicks());
    m.durability = durabilityText(pass.durability);
    m.ioErrors = pass.totalIOErrors();
    m.cancelled = pass.cancelled;
    return m;
}

}  // namespace plovermarch
