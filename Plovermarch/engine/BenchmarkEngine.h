#pragma once
// One benchmark of one volume, reported as a stream of BenchmarkProgress events. One engine per
// run: `run` is called once, `cancel` any number of times from any thread. The engine reports
// only through the sink; it never throws and never touches the history, the log or the volumes.
// A run still going when the process exits through its exit handlers is cancelled and its
// working folder removed first (LiveRuns.h).

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "engine/BenchmarkProgress.h"
#include "engine/RunBudget.h"

namespace plovermarch {

class AcquiredWorkspace;
class BenchmarkTarget;
class Env;
class RunControl;
struct RunRequest;

class BenchmarkEngine {
public:
    // Measures through the process's real file system and clock.
    BenchmarkEngine();
    // Measures through `env` (tests inject faults and clocks). REQUIRES: env outlives the run.
    explicit BenchmarkEngine(Env& env);
    // Cancels a run still going and waits until it has cleaned up and sent its last event.
    ~BenchmarkEngine();

    BenchmarkEngine(const BenchmarkEngine&) = delete;
    BenchmarkEngine& operator=(const BenchmarkEngine&) = delete;

    // Sends the acquiring status and acquires the working folder on the calling thread. When
    // that fails, sends the failed event and returns; otherwise hands the measurement to the
    // run's own thread and returns at once. Either way exactly one terminal event follows, and
    // it is the last one; by then the test file is closed and the working folder removed.
    // The sink is called from this thread, the run's thread and the fill monitor's thread,
    // one event at a time and in order. REQUIRES: called once per engine.
    void run(BenchmarkEventSink sink, const BenchmarkTarget& target, RunBudget budget,
             std::int64_t iterations, std::string runMode);

    // Stops the pass now running before its next request and ends the run with the cancelled
    // event at the next check (at most one sustained segment later). No effect once ended.
    void cancel();

private:
    void start(BenchmarkEventSink sink, std::shared_ptr<AcquiredWorkspace> workspace,
               RunRequest request);

    Env& env_;
    std::shared_ptr<RunControl> control_;
    std::thread pipeline_;
};

}  // namespace plovermarch
