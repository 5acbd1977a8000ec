#pragma once
// Asks for mount points' statvfs figures, each on a thread of its own, and waits for them a
// bounded time, so that a mount whose server has gone away (NFS, SMB, sshfs: a statvfs that
// never returns) never holds the caller. A late call goes on asking in the background: at most
// one call per mount point is under way, a later read answers late for it at once, and the read
// after its answer came gets that answer. The thread of a call that never returns is never
// waited for, not even when the reader goes. read() is meant for one thread; the reader may go
// while calls are under way.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/FileSystemStats.h"

namespace plovermarch {

class BoundedStatsReader {
public:
    // statvfs of a mount point; none when it fails. May block for ever.
    using Stat = std::function<std::optional<FileSystemStats>(const std::string& mountPoint)>;

    // `lateAnswered` is called, on the thread of the call, when a call that answered late has
    // its answer; not after the reader is gone.
    BoundedStatsReader(Stat stat, std::chrono::milliseconds bound,
                       std::function<void()> lateAnswered);
    ~BoundedStatsReader();
    BoundedStatsReader(const BoundedStatsReader&) = delete;
    BoundedStatsReader& operator=(const BoundedStatsReader&) = delete;

    // For each mount point, in order: the figures or the failure when statvfs answers within
    // the bound (all are asked at once and waited for together), else late. REQUIRES: the
    // mount points differ.
    std::vector<StatsAnswer> read(const std::vector<std::string>& mountPoints);

private:
    struct Shared;

    void startAsking(const std::string& mountPoint);

    const Stat stat_;
    const std::chrono::milliseconds bound_;
    const std::shared_ptr<Shared> shared_;  // also held by every call under way
};

}  // namespace plovermarch
