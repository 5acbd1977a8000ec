#pragma once
// Runs one pass of I/O on queueDepth worker threads, each with one synchronous request in
// flight, and returns their raw samples. A pool serves one pass: make a fresh one per pass.
// run() is called once, from one thread that is not a worker, and blocks for the whole pass;
// cancel(), isCancelled() and progressBytes() are thread-safe and may be called meanwhile.
// Owns its threads (none outlives run()); the Env passed in must outlive the pool.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

#include "engine/Env.h"
#include "engine/PassPlan.h"
#include "engine/PassResult.h"

namespace plovermarch {

class WorkerPool {
public:
    // Workers publish their progress once per this many bytes.
    static constexpr std::int64_t progressBatch = 16 * 1024 * 1024;
    // A worker bounded by a count or bytes ends after this many failed requests in a row, so
    // a drive that answers every request with EIO cannot hold a pass for ever. Any worker, timed
    // ones too, ends at once on an error that no later request can get past: the device or the
    // file is gone, or a write met a volume turned read-only.
    static constexpr std::int64_t consecutiveFailureLimit = 64;

    explicit WorkerPool(Env& env = Env::posix()) : env_(env) {}
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The whole pass: set-up, the plan's settle time, then all workers released together
    // between the start tick and the end tick, then the durable flush of a writing pass.
    // REQUIRES: plan.queueDepth >= 0; blockSize and baseOffset multiples of the page size.
    PassResult run(const PassPlan& plan);

    // Every worker stops before its next request; a pass not yet started makes none. Never
    // undone.
    void cancel();
    bool isCancelled() const;

    // Bytes done by the running pass so far (published per progressBatch); 0 when it starts.
    std::int64_t progressBytes() const;

    // The errno of the pass's first failed request or flush; none while nothing has failed.
    std::optional<int> firstError() const;

private:
    class Worker;
    void addProgress(std::int64_t bytes);
    void noteError(int error);
    bool cancelRequested() const { return cancelSeen_.load(std::memory_order_acquire); }

    Env& env_;
    mutable std::mutex cancelMutex_;
    bool cancelFlag_ = false;  // guarded by cancelMutex_
    // Mirror of cancelFlag_, written under cancelMutex_, so the request loop takes no lock.
    // Read before every request, so it keeps a cache line apart from the progress lock.
    alignas(64) std::atomic<bool> cancelSeen_{false};
    std::atomic<int> firstError_{0};  // 0: none yet
    alignas(64) mutable std::mutex progressMutex_;
    std::int64_t progressBytes_ = 0;  // guarded by progressMutex_
};

}  // namespace plovermarch
