#pragma once
// The whole measurement of one run, from the free-space preflight to the finished result, on
// the run's own thread after the working folder was acquired. Every path ends with exactly one
// terminal event, sent after the test file was closed and the working folder released, so a new
// run on the same volume never races this one's clean-up. A volume that fails under the run
// (unmounted, turned read-only, or a pass whose requests all failed) ends it as failed with the
// sentence of that error, never with a result.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/BenchmarkResult.h"
#include "engine/AcquiredWorkspace.h"
#include "engine/BenchmarkProgress.h"
#include "engine/Env.h"
#include "engine/RunBudget.h"
#include "engine/RunControl.h"

namespace plovermarch {

struct RunRequest {
    std::string mountPath;
    RunBudget budget;
    std::int64_t iterations = 0;
    std::string runMode;  // "Quick" or "Full"
};

// "This volume rejected fsync; ..." when any profile, sweep step or the sustained write was
// made durable only by the fallback; none otherwise.
std::optional<std::string> durabilityNote(const BenchmarkResult& result);

// Blocks for the whole run; returns after the terminal event. Never throws: anything thrown
// becomes the failed event.
void runPipeline(std::shared_ptr<AcquiredWorkspace> workspace, const RunRequest& request,
                 RunControl& control, Env& env, const BenchmarkEventSink& emit);

}  // namespace plovermarch
