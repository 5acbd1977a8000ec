#pragma once
// The cancel state of one run, shared by the engine (which cancels) and the run's thread (which
// checks and registers the pool of the pass now running). Thread-safe. Lock order: this lock
// before a pool's cancel lock, never the other way round.

#include <cstdint>
#include <mutex>
#include <optional>

namespace plovermarch {

class WorkerPool;

class RunControl {
public:
    // Marks the run cancelled (never undone) and cancels the registered pool, if any.
    void cancel();
    bool isCancelled() const;

    // Ends the run as failed with the errno that says why (the volume went away, a pass could
    // do nothing): stops it as cancel() does, and the run's terminal event becomes the failure
    // of the first such error.
    void failWith(int error);
    std::optional<int> failure() const;

    // A pass in which requests failed and none succeeded measured nothing but the volume's
    // refusal: the run fails with the pass's first error (EIO when none carried an errno, as a
    // read past the end of the file). Occasional errors of a pass that works are only counted.
    void failIfNothingSucceeded(std::int64_t ioErrors, std::int64_t successes,
                                std::optional<int> firstError);

    // Makes `pool` (or none) the pass a cancel reaches; a pool registered after a cancel is
    // cancelled at once, so its pass stops before its first request.
    // REQUIRES: a registered pool stays alive until it is replaced or cleared.
    void setActivePool(WorkerPool* pool);

private:
    mutable std::mutex lock_;
    bool cancelled_ = false;            // guarded by lock_
    std::optional<int> failure_;        // guarded by lock_
    WorkerPool* activePool_ = nullptr;  // guarded by lock_
};

// Registers a pool for the lifetime of this object.
class ActivePoolRegistration {
public:
    ActivePoolRegistration(RunControl& control, WorkerPool& pool) : control_(control) {
        control_.setActivePool(&pool);
    }
    ~ActivePoolRegistration() { control_.setActivePool(nullptr); }
    ActivePoolRegistration(const ActivePoolRegistration&) = delete;
    ActivePoolRegistration& operator=(const ActivePoolRegistration&) = delete;

private:
    RunControl& control_;
};

}  // namespace plovermarch
