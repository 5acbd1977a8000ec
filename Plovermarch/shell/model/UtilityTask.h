#pragma once
// Background work at utility priority (a raised nice value) on a thread of its own, for work
// the user did not wait for. The thread is detached: `work` must own or share everything it
// touches and must hand its results back itself.

#include <functional>

namespace plovermarch {

void startUtilityTask(std::function<void()> work);

}  // namespace plovermarch
