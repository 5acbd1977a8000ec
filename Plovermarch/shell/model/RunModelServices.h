#pragma once
// Everything the run model uses of the world outside it: the engine, the history store, the
// diagnostic log, the clock, the volume list and the leftover working folders. Tests hand in
// scripted versions; the application hands in the real services.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DiagnosticLogger.h"
#include "data/History.h"
#include "data/Timestamp.h"
#include "data/VolumeInfo.h"
#include "engine/LeftoverWorkspaces.h"
#include "engine/RunBudget.h"
#include "shell/model/BenchmarkRunner.h"

namespace plovermarch {

// Called on the main thread unless marked otherwise. The ones marked "any thread" are called
// from the model's utility-priority tasks and must be safe there.
struct RunModelServices {
    std::function<std::unique_ptr<BenchmarkRunner>()> makeRunner;
    std::function<History()> loadHistory;             // once, when the model is made
    std::function<void(const History&)> saveHistory;  // must not wait for the write
    std::function<void(const std::string& message, const DiagnosticLogger::Fields& fields)> log;
    std::function<Timestamp()> now;  // wall-clock time
    // The budget with the environment's overrides applied.
    std::function<RunBudget(const RunBudget&)> applyBudgetOverrides;
    std::function<std::vector<VolumeInfo>()> mountedVolumes;  // any thread
    // The working folders left by runs that never ended; a live run's folder is never among them.
    std::function<std::vector<std::filesystem::path>(const std::vector<VolumeInfo>&)>
        findLeftovers;  // any thread
    // Removes those folders, except any that a live run owns by now.
    std::function<LeftoverRemoval(const std::vector<std::filesystem::path>&)>
        removeLeftovers;  // any thread
};

}  // namespace plovermarch
