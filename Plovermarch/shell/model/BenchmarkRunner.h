#pragma once
// One run of the benchmark engine, as the run model drives it. The model makes one per run,
// calls run() once and cancel() at most whenever the user asks, both on the main thread.

#include <string>

#include "engine/BenchmarkProgress.h"
#include "engine/RunBudget.h"

namespace plovermarch {

class BenchmarkRunner {
public:
    virtual ~BenchmarkRunner() = default;

    // Starts the run of the volume at `volumeMountPath` and returns once the measurement runs
    // elsewhere (or has already failed). Every event, the terminal one last, goes to `sink`,
    // possibly from another thread and possibly after this runner was dropped.
    virtual void run(BenchmarkEventSink sink, const std::string& volumeMountPath,
                     const RunBudget& budget, int iterations, const std::string& runMode) = 0;

    // Asks the run to stop; it still ends with its terminal event. No effect once it ended.
    virtual void cancel() = 0;
};

}  // namespace plovermarch
