#pragma once
// Calls `tick` on a thread of its own at once and then once per interval, until the object
// goes; destruction wakes the thread at once and joins it, so no tick runs after it. Nothing
// thrown by `tick` leaves the thread: it only ends the ticking.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace plovermarch {

class PeriodicThread {
public:
    PeriodicThread(std::chrono::milliseconds interval, std::function<void()> tick);
    ~PeriodicThread();
    PeriodicThread(const PeriodicThread&) = delete;
    PeriodicThread& operator=(const PeriodicThread&) = delete;

private:
    void loop(std::chrono::milliseconds interval);

    const std::function<void()> tick_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool stopped_ = false;  // guarded by lock_
    std::thread thread_;    // last: starts once the members above exist
};

}  // namespace plovermarch
