#include "engine/WorkerPool.h"

#include <pthread.h>
#include <stdlib.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <latch>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "data/NumberText.h"
#include "engine/AlignedBuffer.h"
#include "engine/PageSize.h"
#include "engine/TestFile.h"

namespace plovermarch {

namespace {

constexpr std::uint64_t goldenGamma = 0x9E3779B97F4A7C15ULL;
constexpr std::int64_t unbounded = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t sampleCapacityLimit = 4'000'000;

// SplitMix64: advance the state by the golden gamma and mix it.
std::uint64_t nextRandom(std::uint64_t& state) {
    state += goldenGamma;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Errors after which a request can never succeed again: the device or the file is gone, or
// (for a write) the volume has turned read-only, as a file system does when its journal aborts.
bool meansNoRequestCanSucceed(int error, bool write) {
    return error == ENXIO || error == ENODEV || error == ENOTCONN || error == ESTALE ||
           error == EBADF || (write && error == EROFS);
}

struct Limits {
    std::int64_t ops = unbounded;
    std::int64_t bytes = unbounded;
    bool bounded() const { return ops != unbounded || bytes != unbounded; }
};

Limits limitsOf(const PassPlan& plan) {
    switch (plan.stop.kind) {
        case StopCondition::Kind::opsPerWorker:
            return {plan.stop.count, unbounded};
        case StopCondition::Kind::totalBytes:
            return {unbounded, plan.stop.count / plan.queueDepth};
        case StopCondition::Kind::duration:
            return {};
    }
    return {};
}

// Room for one worker's samples, reserved before the pass so appending rarely reallocates.
std::int64_t latencySampleCapacity(const PassPlan& plan, const Limits& limits) {
    std::int64_t expected = 0;
    if (limits.ops != unbounded) {
        expected = limits.ops;
    } else if (limits.bytes != unbounded) {
        expected = limits.bytes / plan.blockSize + 16;
    } else {
        expected = truncateToInteger(plan.stop.seconds * 200'000);
    }
    return std::clamp<std::int64_t>(expected, 0, sampleCapacityLimit);
}

}  // namespace

// One queue-depth slot: its own limits, generator and samples, on cache lines of its own so
// the workers of a pass share nothing they write.
class alignas(64) WorkerPool::Worker {
public:
    struct Start {
        std::latch& ready;  // counted down once set up
        std::latch& go;     // released by the pool right after the start tick
    };

    // `deadline` is set once before the workers are released and read only after that.
    Worker(std::int64_t index, const PassPlan& plan, const AlignedBuffer& buffer,
           std::int64_t maxOffset, const std::optional<std::uint64_t>& deadline, WorkerPool& pool)
        : name_("Plovermarch.Worker." + formatInteger(index)),
          threadName_("PloverWorker." + formatInteger(index)),
          plan_(plan),
          slice_(buffer.slice(index, plan.queueDepth)),
          first_(index * plan.blockSize),
          maxOffset_(maxOffset),
          deadline_(deadline),
          limits_(limitsOf(plan)),
          page_(pageSize()),
          rngState_(arc4random() ^ (static_cast<std::uint64_t>(index) * goldenGamma)),
          pool_(pool) {}

    void run(Start start) {
        pthread_setname_np(pthread_self(), threadName_.c_str());
        samples_.latencyTicks.reserve(
            static_cast<std::size_t>(latencySampleCapacity(plan_, limits_)));
        start.ready.count_down();
        start.go.wait();
        // A region with no room for this worker's first block gets no request from it.
        if (plan_.randomOffsets || first_ <= maxOffset_) loop();
    }

    WorkerSamples takeSamples() { return std::move(samples_); }

private:
    bool shouldStop(std::int64_t ops, std::int64_t bytes) {
        return pool_.cancelRequested() || ops >= limits_.ops || bytes >= limits_.bytes ||
               (deadline_ && pool_.env_.nowTicks() >= *deadline_);
    }

    std::int64_t nextOffset() {
        if (plan_.randomOffsets) {
            if (maxOffset_ < 1) return plan_.baseOffset;
            const auto span = static_cast<std::uint64_t>(maxOffset_) + 1;
            const auto offset = static_cast<std::int64_t>(nextRandom(rngState_) % span);
            return offset / page_ * page_ + plan_.baseOffset;
        }
        if (next_ > maxOffset_) next_ = first_;
        const std::int64_t offset = next_ + plan_.baseOffset;
        next_ += plan_.queueDepth * plan_.blockSize;
        return offset;
    }

    bool nextIsRead() {
        switch (plan_.kind.op) {
            case IOKind::Op::read:
                return true;
            case IOKind::Op::write:
                return false;
            case IOKind::Op::mixed:
                break;
        }
        const double u = static_cast<double>(nextRandom(rngState_) >> 11) * 0x1.0p-53;
        return u < plan_.kind.readFraction;
    }

    void loop() {
        Env& env = pool_.env_;
        const int fd = plan_.fd;
        const std::int64_t blockSize = plan_.blockSize;
        std::int64_t ops = 0;
        std::int64_t bytes = 0;
        std::int64_t ioErrors = 0;
        std::int64_t failuresInARow = 0;
        std::int64_t unpublished = 0;
        next_ = first_;
        while (!shouldStop(ops, bytes)) {
            const std::int64_t offset = nextOffset();
            const bool read = nextIsRead();
            const std::uint64_t t0 = env.nowTicks();
            const SysResult done = read ? env.pread(fd, slice_, blockSize, offset)
                                        : env.pwrite(fd, slice_, blockSize, offset);
            const std::uint64_t t1 = env.nowTicks();
            if (done.value <= 0) {
                ++ioErrors;
                if (done.failed()) pool_.noteError(done.error);
                if (done.failed() && done.error == ENOSPC) {
                    samples_.hitENOSPC = true;
                    break;
                }
                if (done.failed() && meansNoRequestCanSucceed(done.error, !read)) break;
                ++failuresInARow;
                // Only a deadline would end a worker that can no longer succeed.
                if (limits_.bounded() &&
                    (done.value == 0 || failuresInARow >= consecutiveFailureLimit)) {
                    break;
                }
                continue;
            }
            failuresInARow = 0;
            samples_.latencyTicks.push_back(t1 - t0);
            ++ops;
            bytes += done.value;
            unpublished += done.value;
            if (unpublished >= progressBatch) {
                pool_.addProgress(unpublished);
                unpublished = 0;
            }
        }
        if (unpublished > 0) pool_.addProgress(unpublished);
        samples_.ops = ops;
        samples_.bytes = bytes;
        samples_.ioErrors = ioErrors;
    }

    const std::string name_;
    const std::string threadName_;  // the OS keeps 15 bytes of a thread name
    const PassPlan plan_;
    std::byte* const slice_;
    const std::int64_t first_;
    const std::int64_t maxOffset_;
    const std::optional<std::uint64_t>& deadline_;
    const Limits limits_;
    const std::int64_t page_;
    std::uint64_t rngState_;
    std::int64_t next_ = 0;
    WorkerPool& pool_;
    WorkerSamples samples_;
};

PassResult WorkerPool::run(const PassPlan& plan) {
    assert(plan.queueDepth >= 0);
    {
        const std::lock_guard lock(progressMutex_);
        progressBytes_ = 0;
    }
    const std::int64_t maxOffset = std::max<std::int64_t>(plan.regionBytes - plan.blockSize, 0);
    std::optional<std::uint64_t> deadline;
    const AlignedBuffer buffer(plan.blockSize * plan.queueDepth, pageSize(), plan.kind.writes());

    std::vector<Worker> workers;
    workers.reserve(static_cast<std::size_t>(plan.queueDepth));
    for (std::int64_t i = 0; i < plan.queueDepth; ++i) {
        workers.emplace_back(i, plan, buffer, maxOffset, deadline, *this);
    }

    PassResult result;
    result.queueDepth = plan.queueDepth;
    result.blockSize = plan.blockSize;
    std::latch ready(plan.queueDepth);
    std::latch go(1);
    std::vector<std::thread> threads;
    threads.reserve(workers.size());
    try {
        for (Worker& worker : workers) {
            threads.emplace_back([&worker, &ready, &go] { worker.run({ready, go}); });
        }
    } catch (...) {
        // Let the workers already waiting end before their first request, then give up.
        cancel();
        go.count_down();
        for (std::thread& thread : threads) thread.join();
        throw;
    }
    // Every thread exists and has set itself up before the clock starts.
    ready.wait();
    if (plan.settleSeconds > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(plan.settleSeconds));
    }
    // A timed pass gets its whole duration of requests after the set-up.
    if (plan.stop.kind == StopCondition::Kind::duration) {
        deadline = env_.deadlineTick(plan.stop.seconds);
    }
    result.startTick = env_.nowTicks();
    go.count_down();
    for (std::thread& thread : threads) thread.join();

    if (plan.kind.writes()) {
        const auto flushed = durableFlush(plan.fd, env_);
        if (flushed.ok()) {
            result.durability = *flushed;
        } else {
            result.flushErrors = 1;
            noteError(flushed.error().errnoValue);
        }
    }
    result.endTick = env_.nowTicks();
    result.cancelled = isCancelled();
    result.perWorker.reserve(workers.size());
    for (Worker& worker : workers) {
        result.perWorker.push_back(worker.takeSamples());
        result.hitENOSPC = result.hitENOSPC || result.perWorker.back().hitENOSPC;
    }
    return result;
}

void WorkerPool::cancel() {
    const std::lock_guard lock(cancelMutex_);
    cancelFlag_ = true;
    cancelSeen_.store(true, std::memory_order_release);
}

bool WorkerPool::isCancelled() const {
    const std::lock_guard lock(cancelMutex_);
    return cancelFlag_;
}

std::int64_t WorkerPool::progressBytes() const {
    const std::lock_guard lock(progressMutex_);
    return progressBytes_;
}

std::optional<int> WorkerPool::firstError() const {
    const int error = firstError_.load(std::memory_order_acquire);
    if (error == 0) return std::nullopt;
    return error;
}

void WorkerPool::noteError(int error) {
    // A failed compare-exchange still takes the cache line the workers' cancel check reads.
    if (firstError_.load(std::memory_order_relaxed) != 0) return;
    int none = 0;
    firstError_.compare_exchange_strong(none, error, std::memory_order_acq_rel);
}

void WorkerPool::addProgress(std::int64_t bytes) {
    const std::lock_guard lock(progressMutex_);
    progressBytes_ += bytes;
}

}  // namespace plovermarch
