#include "engine/PeriodicThread.h"

namespace plovermarch {

PeriodicThread::PeriodicThread(std::chrono::milliseconds interval, std::function<void()> tick)
    : tick_(std::move(tick)), thread_([this, interval] { loop(interval); }) {}

PeriodicThread::~PeriodicThread() {
    {
        std::lock_guard guard(lock_);
        stopped_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void PeriodicThread::loop(std::chrono::milliseconds interval) {
    try {
        std::unique_lock guard(lock_);
        while (!stopped_) {
            guard.unlock();
            tick_();
            guard.lock();
            wake_.wait_for(guard, interval, [this] { return stopped_; });
        }
    } catch (...) {
        // Nothing may leave this thread.
    }
}

}  // namespace plovermarch
