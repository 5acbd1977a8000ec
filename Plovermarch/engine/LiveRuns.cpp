#include "engine/LiveRuns.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/AcquiredWorkspace.h"
#include "engine/RunControl.h"

namespace plovermarch {

namespace {

struct LiveRun {
    std::shared_ptr<RunControl> control;
    std::shared_ptr<AcquiredWorkspace> workspace;
};

struct Registry {
    std::mutex lock;
    std::map<std::uint64_t, LiveRun> runs;  // guarded by lock
    std::uint64_t lastId = 0;               // guarded by lock
};

// Never destroyed: the exit handler runs while static objects are being destroyed.
Registry& registry() {
    static auto* made = new Registry;
    return *made;
}

void endAllAtExit() { LiveRuns::endAll(); }

}  // namespace

LiveRuns::Listing::Listing(Listing&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

LiveRuns::Listing::~Listing() {
    if (id_ == 0) return;
    Registry& listed = registry();
    std::lock_guard guard(listed.lock);
    listed.runs.erase(id_);
}

LiveRuns::Listing LiveRuns::add(std::shared_ptr<RunControl> control,
                                std::shared_ptr<AcquiredWorkspace> workspace) {
    static std::once_flag installed;
    std::call_once(installed, [] { std::atexit(endAllAtExit); });
    Registry& listed = registry();
    std::lock_guard guard(listed.lock);
    const std::uint64_t id = ++listed.lastId;
    listed.runs.emplace(id, LiveRun{std::move(control), std::move(workspace)});
    return Listing(id);
}

void LiveRuns::endAll() {
    std::vector<LiveRun> going;
    {
        Registry& listed = registry();
        std::lock_guard guard(listed.lock);
        for (const auto& [id, run] : listed.runs) going.push_back(run);
    }
    for (const LiveRun& run : going) {
        run.control->cancel();
        run.workspace->release();
    }
}

}  // namespace plovermarch
