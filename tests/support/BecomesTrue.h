#pragma once
// Waits for a condition that another process brings about (a file it makes, a window it maps),
// looking again every few milliseconds; false when it has not come by the timeout.

#include <chrono>
#include <functional>
#include <thread>

namespace plovermarch::test {

inline bool becomesTrue(const std::function<bool()>& condition, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace plovermarch::test
