#include "engine/BenchmarkEngine.h"

#include <exception>
#include <system_error>

#include "engine/BenchmarkTarget.h"
#include "engine/Env.h"
#include "engine/LiveRuns.h"
#include "engine/RunControl.h"
#include "engine/RunFailureMessages.h"
#include "engine/RunPipeline.h"
#include "engine/VolumeNaming.h"

namespace plovermarch {

namespace {
// Acquires the workspace on the calling thread; the failure's sentence when that did not work.
using Acquisition = Result<std::shared_ptr<AcquiredWorkspace>, std::string>;

Acquisition acquire(const BenchmarkTarget& target, const std::string& mountPath) {
    try {
        auto acquired = target.acquireWorkspace();
        if (acquired.ok()) return acquired.value();
        return fail(workspaceFailureMessage(acquired.error(), volumeName(mountPath)));
    } catch (const std::system_error& error) {
        return fail(workspaceFailureMessage(error.code(), volumeName(mountPath)));
    } catch (const std::exception&) {
        return fail(workspaceFailureMessage(std::make_error_code(std::errc::io_error),
                                            volumeName(mountPath)));
    }
}
}  // namespace

BenchmarkEngine::BenchmarkEngine() : BenchmarkEngine(Env::posix()) {}

BenchmarkEngine::BenchmarkEngine(Env& env) : env_(env), control_(std::make_shared<RunControl>()) {}

BenchmarkEngine::~BenchmarkEngine() {
    control_->cancel();
    if (!pipeline_.joinable()) return;
    // A sink that drops the engine from inside the run's last event must not join itself; the
    // thread then holds everything it still touches.
    if (pipeline_.get_id() == std::this_thread::get_id()) {
        pipeline_.detach();
    } else {
        pipeline_.join();
    }
}

void BenchmarkEngine::run(BenchmarkEventSink sink, const BenchmarkTarget& target, RunBudget budget,
                          std::int64_t iterations, std::string runMode) {
    try {
        RunRequest request{target.volumeMountPath(), budget, iterations, std::move(runMode)};
        sink(progress::Status{BenchmarkPhase::acquiring,
                              "Acquiring " + request.mountPath + "\u2026", 0});
        Acquisition acquired = acquire(target, request.mountPath);
        if (!acquired.ok()) {
            sink(progress::Failed{acquired.error()});
            return;
        }
        start(std::move(sink), std::move(acquired).value(), std::move(request));
    } catch (...) {
        // Only a sink that throws lands here; it is the one way to report, so nobody is left.
    }
}

void BenchmarkEngine::start(BenchmarkEventSink sink, std::shared_ptr<AcquiredWorkspace> workspace,
                            RunRequest request) {
    const std::string vol = volumeName(request.mountPath);
    try {
        pipeline_ = std::thread([control = control_, &env = env_, sink, workspace,
                                 request = std::move(request),
                                 listing = LiveRuns::add(control_, workspace)] {
            runPipeline(workspace, request, *control, env, sink);
        });
    } catch (const std::system_error& error) {
        workspace->release();
        sink(progress::Failed{ioFailureMessage(
            error.code().value(), vol, "Plovermarch couldn't start the benchmark on " + vol + ".",
            error.what())});
    }
}

void BenchmarkEngine::cancel() { control_->cancel(); }

}  // namespace plovermarch
