#include "shell/model/UtilityTask.h"

#include <sys/resource.h>
#include <unistd.h>

#include <thread>

namespace plovermarch {
namespace {

// On Linux the nice value belongs to the thread, so this lowers only the calling thread.
constexpr int utilityNice = 10;

void lowerCallingThreadPriority() {
    // A refusal leaves the normal priority, which is only slower for others.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), utilityNice);
}

}  // namespace

void startUtilityTask(std::function<void()> work) {
    std::thread([work = std::move(work)] {
        lowerCallingThreadPriority();
        try {
            work();
        } catch (...) {
            // Nothing may leave the thread; the task's result is simply never handed back.
        }
    }).detach();
}

}  // namespace plovermarch
