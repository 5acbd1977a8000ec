#pragma once
// SIGINT, SIGTERM and SIGHUP (Ctrl-C, kill, a closing session) taken as requests to cancel: they
// are blocked in the thread that makes this object, and so in every thread it starts later, and
// read from a signalfd by a thread of the object, which calls `onSignal` once per signal that
// arrives. Make it first thing in main(), before any other thread exists, and let it live until
// the run has ended and cleaned up; a tool with a run (plovermarch-run, the application) cancels
// it from `onSignal` and exits with the cancelled status once the run has ended.
// SIGINT is taken also when the process was started with it ignored (a shell's background job);
// a SIGHUP or SIGTERM that the parent chose to ignore (nohup) stays ignored.

#include <functional>
#include <memory>
#include <thread>

#include "data/Result.h"
#include "engine/UniqueFd.h"

namespace plovermarch {

class CancelSignals {
public:
    // Called on the object's own thread with the signal's number; it must be thread-safe.
    using Handler = std::function<void(int signal)>;

    // Fails with the errno of the call that failed; nothing is changed then.
    static Result<std::unique_ptr<CancelSignals>, int> start(Handler onSignal);

    // Stops the thread. The signals stay blocked: one that comes while the process ends its
    // run's last steps must not kill it before it exits with the status it chose.
    ~CancelSignals();
    CancelSignals(const CancelSignals&) = delete;
    CancelSignals& operator=(const CancelSignals&) = delete;

private:
    CancelSignals(UniqueFd signals, UniqueFd stop, Handler onSignal);
    void receive();

    UniqueFd signals_;  // the signalfd
    UniqueFd stop_;     // an eventfd that ends the thread
    const Handler onSignal_;
    std::thread thread_;  // last: starts once the members above exist
};

}  // namespace plovermarch
