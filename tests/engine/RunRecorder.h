#pragma once
// Collects the events of a real engine run for tests, from whichever thread sends them.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/BenchmarkProgress.h"

namespace plovermarch::test {

// Open descriptors of this process whose file is named `name`.
inline int openFilesNamed(const std::string& name) {
    int found = 0;
    std::error_code ignored;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ignored)) {
        if (std::filesystem::read_symlink(fd.path(), ignored).filename() == name) ++found;
    }
    return found;
}

// Collects a run's events from whichever thread sends them. A test may act on an event from
// inside the sink, on the sending thread, before the run goes on. At the terminal event it
// notes whether the working folder and the test file were still there.
class RunRecorder {
public:
    explicit RunRecorder(std::filesystem::path workingFolder)
        : workingFolder_(std::move(workingFolder)) {}

    std::function<void(const BenchmarkProgress&)> onEvent;

    BenchmarkEventSink sink() {
        return [this](BenchmarkProgress event) {
            if (onEvent) onEvent(event);
            std::lock_guard guard(lock_);
            if (isTerminal(event)) {
                folderLeftAtEnd_ = std::filesystem::exists(workingFolder_);
                testFilesOpenAtEnd_ = openFilesNamed("benchmark.bin");
            }
            events_.push_back(std::move(event));
            changed_.notify_all();
        };
    }

    // Every event once the first terminal one has arrived.
    std::vector<BenchmarkProgress> waitForEnd() {
        std::unique_lock guard(lock_);
        changed_.wait(guard, [this] { return ended(); });
        return events_;
    }

    // The same, or none when no terminal event came by `deadline`.
    std::optional<std::vector<BenchmarkProgress>> waitForEnd(
        std::chrono::steady_clock::time_point deadline) {
        std::unique_lock guard(lock_);
        if (!changed_.wait_until(guard, deadline, [this] { return ended(); })) return std::nullopt;
        return events_;
    }

    bool folderLeftAtEnd() const { return folderLeftAtEnd_; }
    int testFilesOpenAtEnd() const { return testFilesOpenAtEnd_; }

private:
    bool ended() const { return std::any_of(events_.begin(), events_.end(), isTerminal); }

    const std::filesystem::path workingFolder_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<BenchmarkProgress> events_;
    bool folderLeftAtEnd_ = true;
    int testFilesOpenAtEnd_ = -1;
};

}  // namespace plovermarch::test
