// The main window on a made-up machine of two volumes: A with three kept runs, B with none.

#include "Snapshot.h"
#include "app/FakeMachine.h"
#include "support/SampleResults.h"

namespace plovermarch::snapshots {
namespace {

// Lives as long as the snapshot runner: a window reads its volumes and settings from it.
test::FakeMachine& machine() {
    static test::FakeMachine fake;
    if (fake.keptHistory.empty()) {
        for (int days : {0, 3, 9}) {
            BenchmarkResult run = nvmeLikeResult(days);
            run.volumeMountPath = "/mnt/A";
            run.volumeName = "A";
            fake.keptHistory["/mnt/A"].push_back(run);
        }
    }
    return fake;
}

std::unique_ptr<QWidget> window(const char* selectedMount) {
    auto view = std::make_unique<ContentView>(machine().services());
    for (const auto& volume : view->volumeStore().volumes()) {
        if (volume.mountURL == selectedMount) view->selectVolume(volume);
    }
    return view;
}

const Registration results{"main-window-results", QSize(1100, 800), [] { return window("/mnt/A"); }};
const Registration idle{"main-window-idle", QSize(1100, 800), [] { return window("/mnt/B"); }};

}  // namespace
}  // namespace plovermarch::snapshots
