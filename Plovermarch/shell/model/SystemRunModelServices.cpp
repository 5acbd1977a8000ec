/*
 * Binds the run model's callbacks to the real parts. The store and the logger are captured by
 * reference, while runners and volume enumerators are made anew at each call. A run goes from the
 * model to a runner and from there, with a target made for that call, into the engine the runner
 * owns.
 */
#include "shell/model/SystemRunModelServices.h"

#include <chrono>

#include "data/VolumeEnumerator.h"
#include "engine/BenchmarkEngine.h"
#include "engine/DirectTarget.h"

namespace plovermarch {
namespace {

// The application's runner: the real engine on the volume's own file system.
class SystemBenchmarkRunner final : public BenchmarkRunner {
public:
    void run(BenchmarkEventSink sink, const std::string& volumeMountPath, const RunBudget& budget,
             int iterations, const std::string& runMode) override {
        // The engine needs the target only while it acquires the working folder, in this call.
        engine_.run(std::move(sink), DirectTarget(volumeMountPath), budget, iterations, runMode);
    }

    // Reaches the run started through this same object; another runner has an engine of its own.
    void cancel() override { engine_.cancel(); }

private:
    BenchmarkEngine engine_;
};

}  // namespace

RunModelServices systemRunModelServices(ResultStore& store, DiagnosticLogger& logger) {
    RunModelServices services;
    services.makeRunner = [] { return std::make_unique<SystemBenchmarkRunner>(); };
    services.loadHistory = [&store] { return store.load(); };
    services.saveHistory = [&store](const History& history) { store.save(history); };
    services.log = [&logger](const std::string& message, const DiagnosticLogger::Fields& fields) {
        logger.log(message, fields);
    };
    services.now = [] { return std::chrono::system_clock::now(); };
    services.applyBudgetOverrides = &RunBudget::applyingEnvironmentOverrides;
    // A fresh enumerator for each call means that tasks on different threads don't share one.
    services.mountedVolumes = [] { return VolumeEnumerator().volumes(); };
    services.findLeftovers = &findLeftoverWorkspaces;
    services.removeLeftovers = &removeLeftoverWorkspaces;
    return services;
}

}  // namespace plovermarch
