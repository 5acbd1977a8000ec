#include "ScriptedRunServices.h"

namespace plovermarch::scripted {

void Gate::close() {
    std::lock_guard lock(mutex_);
    open_ = false;
}

void Gate::open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
}

void Gate::pass() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return open_; });
}

class ScriptedRunServices::Runner : public BenchmarkRunner {
public:
    explicit Runner(ScriptedRunServices& script) : script_(script) {}

    void run(BenchmarkEventSink sink, const std::string& volumeMountPath, const RunBudget& budget,
             int iterations, const std::string& runMode) override {
        script_.engineCalls.push_back({volumeMountPath, budget, iterations, runMode});
        script_.sink_ = sink;
        for (const auto& event : script_.emittedDuringRun) sink(event);
    }

    void cancel() override { ++script_.cancelCalls; }

private:
    ScriptedRunServices& script_;
};

void ScriptedRunServices::setLeftovers(std::vector<std::filesystem::path> folders,
                                       LeftoverRemoval removal) {
    std::lock_guard lock(mutex_);
    leftovers_ = std::move(folders);
    removal_ = removal;
}

int ScriptedRunServices::scanCount() const {
    std::lock_guard lock(mutex_);
    return scanCount_;
}

std::vector<std::filesystem::path> ScriptedRunServices::removalRequest() const {
    std::lock_guard lock(mutex_);
    return removalRequest_;
}

void ScriptedRunServices::advanceClock(double seconds) {
    clock +=
        std::chrono::duration_cast<Timestamp::duration>(std::chrono::duration<double>(seconds));
}

std::vector<std::string> ScriptedRunServices::logMessages() const {
    std::vector<std::string> messages;
    for (const auto& line : logLines) messages.push_back(line.message);
    return messages;
}

RunModelServices ScriptedRunServices::services() {
    RunModelServices s;
    s.makeRunner = [this] { return std::make_unique<Runner>(*this); };
    s.loadHistory = [this] { return storedHistory; };
    s.saveHistory = [this](const History& h) { savedHistories.push_back(h); };
    s.log = [this](const std::string& m, const DiagnosticLogger::Fields& f) {
        logLines.push_back({m, f});
    };
    s.now = [this] { return clock; };
    s.applyBudgetOverrides = [this](const RunBudget& b) { return overrides(b); };
    s.mountedVolumes = [] { return std::vector<VolumeInfo>{}; };
    s.findLeftovers = [this](const std::vector<VolumeInfo>&) {
        scanGate.pass();
        std::lock_guard lock(mutex_);
        ++scanCount_;
        return leftovers_;
    };
    s.removeLeftovers = [this](const std::vector<std::filesystem::path>& folders) {
        std::lock_guard lock(mutex_);
        removalRequest_ = folders;
        return removal_;
    };
    return s;
}

}  // namespace plovermarch::scripted
