#include "engine/RunControl.h"

#include <cerrno>

#include "engine/WorkerPool.h"

namespace plovermarch {

void RunControl::cancel() {
    std::lock_guard guard(lock_);
    cancelled_ = true;
    if (activePool_ != nullptr) activePool_->cancel();
}

void RunControl::failWith(int error) {
    {
        std::lock_guard guard(lock_);
        if (!failure_) failure_ = error;
    }
    cancel();
}

void RunControl::failIfNothingSucceeded(std::int64_t ioErrors, std::int64_t successes,
                                        std::optional<int> firstError) {
    if (ioErrors > 0 && successes == 0) failWith(firstError.value_or(EIO));
}

std::optional<int> RunControl::failure() const {
    std::lock_guard guard(lock_);
    return failure_;
}

bool RunControl::isCancelled() const {
    std::lock_guard guard(lock_);
    return cancelled_;
}

void RunControl::setActivePool(WorkerPool* pool) {
    std::lock_guard guard(lock_);
    activePool_ = pool;
    if (pool != nullptr && cancelled_) pool->cancel();
}

}  // namespace plovermarch
