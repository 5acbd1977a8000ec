#pragma once
// SIGTERM, SIGHUP and SIGINT end the application the way Cancel ends a run: the run going is
// cancelled and cleans up its working folder, then the application quits with 128 + the signal's
// number. Start it first thing in main(), before any other thread exists; attach the application
// once it is made (a signal that came before is acted on then) and detach it before it goes.
// Main thread only; the signals arrive on a thread of their own and are handed over.

#include <memory>
#include <mutex>
#include <optional>

namespace plovermarch {

class CancelSignals;
class MainThreadMailbox;
class PlovermarchApp;

class TerminationSignals {
public:
    // None when the signals cannot be taken; they then end the process as they would anyway.
    static std::unique_ptr<TerminationSignals> start();
    ~TerminationSignals();

    // REQUIRES: a QApplication exists; detach() comes before either of them goes.
    void attach(PlovermarchApp& app);
    void detach();

private:
    TerminationSignals() = default;
    void received(int signal);  // on the signals' thread

    std::mutex mutex_;
    std::shared_ptr<MainThreadMailbox> mailbox_;  // guarded by mutex_; null until attached
    PlovermarchApp* app_ = nullptr;               // main thread only
    std::optional<int> pending_;                  // guarded by mutex_: came before attach()
    bool detached_ = false;                       // guarded by mutex_
    std::unique_ptr<CancelSignals> signals_;      // last: its thread calls received()
};

}  // namespace plovermarch
