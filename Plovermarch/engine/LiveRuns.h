#pragma once
// The runs going in this process. When the process ends through its exit handlers (exit(), a
// return from main, a library ending the process as Qt does when its display goes away), each
// run still going is cancelled and its working folder released first, so that only SIGKILL and
// power loss leave a folder behind for the next start's offer. Thread-safe.

#include <cstdint>
#include <memory>

namespace plovermarch {

class AcquiredWorkspace;
class RunControl;

class LiveRuns {
public:
    // Keeps one run listed for as long as it lives. Move-only.
    class Listing {
    public:
        Listing(Listing&& other) noexcept;
        Listing& operator=(Listing&&) = delete;
        ~Listing();

    private:
        friend class LiveRuns;
        explicit Listing(std::uint64_t id) : id_(id) {}
        std::uint64_t id_;  // 0 once moved from
    };

    // Lists a run until the listing goes; the first call installs the exit handler.
    static Listing add(std::shared_ptr<RunControl> control,
                       std::shared_ptr<AcquiredWorkspace> workspace);

    // Cancels every listed run and releases its working folder, returning once the folders are
    // removed: what the exit handler does.
    static void endAll();
};

}  // namespace plovermarch
