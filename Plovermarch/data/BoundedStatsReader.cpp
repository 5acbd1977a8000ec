#include "data/BoundedStatsReader.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace plovermarch {

namespace {

StatsAnswer answerOf(const std::optional<FileSystemStats>& figures) {
    if (!figures) return {StatsAnswer::Kind::failed, {}};
    return {StatsAnswer::Kind::figures, *figures};
}

}  // namespace

struct BoundedStatsReader::Shared {
    struct Call {
        bool answered = false;
        bool late = false;  // a read gave up waiting for it
        std::optional<FileSystemStats> figures;
    };

    std::mutex lock;
    std::condition_variable answered;
    std::map<std::string, Call> calls;   // guarded by lock: under way, or answered and unread
    std::function<void()> lateAnswered;  // guarded by lock; emptied when the reader goes

    // On the call's own thread.
    void ask(const Stat& stat, const std::string& mountPoint) {
        const std::optional<FileSystemStats> figures = stat(mountPoint);
        std::lock_guard guard(lock);
        Call& call = calls[mountPoint];
        call.answered = true;
        call.figures = figures;
        answered.notify_all();
        if (call.late && lateAnswered) lateAnswered();
    }
};

BoundedStatsReader::BoundedStatsReader(Stat stat, std::chrono::milliseconds bound,
                                       std::function<void()> lateAnswered)
    : stat_(std::move(stat)), bound_(bound), shared_(std::make_shared<Shared>()) {
    shared_->lateAnswered = std::move(lateAnswered);
}

BoundedStatsReader::~BoundedStatsReader() {
    std::lock_guard guard(shared_->lock);
    shared_->lateAnswered = nullptr;
}

std::vector<StatsAnswer> BoundedStatsReader::read(const std::vector<std::string>& mountPoints) {
    std::unique_lock guard(shared_->lock);
    for (const std::string& mountPoint : mountPoints) {
        if (!shared_->calls.contains(mountPoint)) startAsking(mountPoint);
    }
    // Only the calls of this read are waited for: one found late before is late still.
    const auto waitedFor = [&] {
        for (const std::string& mountPoint : mountPoints) {
            const Shared::Call& call = shared_->calls[mountPoint];
            if (!call.answered && !call.late) return false;
        }
        return true;
    };
    shared_->answered.wait_for(guard, bound_, waitedFor);
    std::vector<StatsAnswer> answers;
    for (const std::string& mountPoint : mountPoints) {
        Shared::Call& call = shared_->calls[mountPoint];
        if (!call.answered) {
            call.late = true;
            answers.push_back({StatsAnswer::Kind::late, {}});
            continue;
        }
        answers.push_back(answerOf(call.figures));
        shared_->calls.erase(mountPoint);
    }
    return answers;
}

// REQUIRES: shared_->lock held.
void BoundedStatsReader::startAsking(const std::string& mountPoint) {
    Shared::Call& call = shared_->calls[mountPoint];
    try {
        std::thread([shared = shared_, stat = stat_, mountPoint] {
            shared->ask(stat, mountPoint);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the volume is listed as failed this time, and asked again next.
        call.answered = true;
    }
}

}  // namespace plovermarch
