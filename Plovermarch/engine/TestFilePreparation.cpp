#include "engine/TestFilePreparation.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "data/ByteCountText.h"
#include "engine/PageSize.h"
#include "engine/PeriodicThread.h"
#include "engine/RunFailureMessages.h"
#include "engine/WorkerPool.h"

namespace plovermarch {

namespace {
constexpr std::int64_t kFillQueueDepth = 8;
constexpr auto kMonitorInterval = std::chrono::milliseconds(300);

// Reports the pool's progress every interval until it goes; a sink that throws only silences
// the progress.
PeriodicThread preparationMonitor(std::int64_t size, const WorkerPool& pool,
                                  const BenchmarkEventSink& emit) {
    const double denominator = static_cast<double>(std::max<std::int64_t>(size, 1));
    return PeriodicThread(kMonitorInterval, [=, &pool, &emit] {
        const std::int64_t done = pool.progressBytes();
        const double share = std::min(static_cast<double>(done) / denominator, 1.0);
        emit(progress::Status{BenchmarkPhase::preparing,
                              "Writing test file \u2014 " + decimalByteCount(done) + " of " +
                                  decimalByteCount(size) + "\u2026",
                              0.05 + 0.05 * share});
    });
}

std::int64_t fillChunkBytes() { return roundUpToPage(1024 * 1024); }

PassPlan fillPlan(int fd, std::int64_t size) {
    PassPlan plan;
    plan.fd = fd;
    plan.regionBytes = size;
    plan.blockSize = fillChunkBytes();
    plan.queueDepth = kFillQueueDepth;
    plan.kind = IOKind::write();
    plan.stop = StopCondition::totalBytes(size);
    return plan;
}
}  // namespace

std::optional<BenchmarkProgress> prepareTestFile(int fd, std::int64_t size,
                                                 const std::string& volumeName, RunControl& control,
                                                 Env& env, const BenchmarkEventSink& emit) {
    WorkerPool pool(env);
    PassResult pass;
    {
        ActivePoolRegistration registration(control, pool);
        const PeriodicThread monitor = preparationMonitor(size, pool, emit);
        pass = pool.run(fillPlan(fd, size));
    }
    if (pass.cancelled) return progress::Cancelled{};
    if (pass.hitENOSPC) return progress::Failed{ioFailureMessage(ENOSPC, volumeName)};
    if (pass.totalIOErrors() > 0 || pass.totalBytes() < size) {
        return progress::Failed{ioFailureMessage(pool.firstError().value_or(EIO), volumeName)};
    }
    return std::nullopt;
}

}  // namespace plovermarch
