#pragma once
// A machine of the test's making for a main window: volumes A (/mnt/A) and B (/mnt/B) in a fake
// mount table, settings in a file of a temp folder, a kept history chosen by the caller,
// leftover folders chosen by the caller (removed for real), and an engine that records its calls
// and sends what the caller tells it to, as an engine thread would. Used by the window's tests
// and its snapshots.

#include <QCoreApplication>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ContentView.h"
#include "data/VolumeStore.h"
#include "shell/model/BenchmarkViewModel.h"
#include "shell/model/Preferences.h"
#include "support/FakeVolumeSystem.h"
#include "support/TempFolder.h"

namespace plovermarch::test {

// What the engines of one window did and where their events go.
struct EngineLog {
    BenchmarkEventSink sink;
    std::vector<std::string> runs;  // mount path of each run
    int cancels = 0;
};

class RecordingEngine final : public BenchmarkRunner {
public:
    explicit RecordingEngine(std::shared_ptr<EngineLog> log) : log_(std::move(log)) {}
    void run(BenchmarkEventSink sink, const std::string& volumeMountPath, const RunBudget&, int,
             const std::string&) override {
        log_->sink = std::move(sink);
        log_->runs.push_back(volumeMountPath);
    }
    void cancel() override { ++log_->cancels; }

private:
    std::shared_ptr<EngineLog> log_;
};

class FakeMachine {
public:
    FakeMachine() {
        system.mountTable("32 28 8:33 / /mnt/A rw - ext4 /dev/sdc1 rw\n"
                          "33 28 8:49 / /mnt/B rw - ext4 /dev/sdd1 rw\n");
        system.blockDevice("sdc", "sdc1", ataDisk, false);
        system.blockDevice("sdd", "sdd1", ataDisk, false);
        system.stats("/mnt/A", {4096, 244'140'625, 122'070'312});  // 1 TB, half free
        system.stats("/mnt/B", {4096, 488'281'250, 390'625'000});  // 2 TB, 1.6 TB free
    }

    // The window's services on this machine; it must outlive the window.
    ContentView::Services services() {
        RunModelServices run;
        run.makeRunner = [log = engine] { return std::make_unique<RecordingEngine>(log); };
        run.loadHistory = [this] { return keptHistory; };
        run.saveHistory = [](const History&) {};
        run.log = [](const std::string&, const DiagnosticLogger::Fields&) {};
        run.now = [] { return Timestamp{} + std::chrono::hours(500000); };
        run.applyBudgetOverrides = [](const RunBudget& budget) { return budget; };
        run.mountedVolumes = [] { return std::vector<VolumeInfo>{}; };
        run.findLeftovers = [folders = leftovers](const std::vector<VolumeInfo>&) {
            return folders;
        };
        run.removeLeftovers = &removeLeftoverWorkspaces;
        return {system.enumerator(), std::move(run), &preferences};
    }

    // Hands an event to the model and applies it, as the main loop would.
    void send(BenchmarkProgress event) {
        engine->sink(std::move(event));
        QCoreApplication::sendPostedEvents();
    }

    FakeVolumeSystem system;
    TempFolder home;
    Preferences preferences{QString::fromStdString((home.path() / "settings.ini").string())};
    std::shared_ptr<EngineLog> engine = std::make_shared<EngineLog>();
    History keptHistory;
    std::vector<std::filesystem::path> leftovers;
};

}  // namespace plovermarch::test
