// A volume pulled under a run, on a loop-mounted ext4 volume made by the test (root only), in the
// window on the system's real volume list and the real engine.
#include <gmock/gmock.h>

#include <QTest>
#include <chrono>

#include "FakeMachine.h"
#include "data/DiagnosticLogger.h"
#include "data/ResultStore.h"
#include "shell/model/SystemRunModelServices.h"
#include "shell/run/FailurePane.h"
#include "support/LoopExt4Mount.h"
#include "support/PaintedText.h"
#include "support/TempFolder.h"

namespace plovermarch::test {
namespace {

constexpr std::int64_t MiB = 1024 * 1024;
// Room for the test file beside the headroom the preflight keeps; sparse.
constexpr std::int64_t kVolumeBytes = 2560 * MiB;

bool lists(const VolumeStore& store, const std::string& mountPath) {
    const auto& volumes = store.volumes();
    return std::any_of(volumes.begin(), volumes.end(),
                       [&](const VolumeInfo& v) { return v.mountURL == mountPath; });
}

// `umount -l` of the volume under a run: the volume leaves the sidebar and the selection falls
// to another, and the window shows why the run ended, in the engine's words.
TEST(PulledVolumeTest, TheWindowShowsWhyTheRunEndedWhenItsVolumeIsUnmountedUnderIt) {
    LoopExt4Mount volume(kVolumeBytes);
    if (!volume.mounted()) GTEST_SKIP() << volume.why();
    const std::string mountPath = volume.path().string();
    TempFolder data;
    ResultStore store(data / "Plovermarch");
    DiagnosticLogger logger(data / "Plovermarch");
    FakeMachine machine;  // settings in a temp folder
    ContentView::Services services = machine.services();
    services.volumes = VolumeEnumerator();
    services.run = systemRunModelServices(store, logger);
    services.run.applyBudgetOverrides = [](const RunBudget&) {
        return RunBudget{0.1, 0.1, 16, 32, 16 * MiB, 2 * MiB, 60};
    };
    ContentView window(std::move(services));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists(window.volumeStore(), mountPath); }));
    for (const VolumeInfo& listed : window.volumeStore().volumes()) {
        if (listed.mountURL == mountPath) window.selectVolume(listed);
    }
    window.show();
    window.toggleRun();
    BenchmarkViewModel& model = window.model();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.phase() == BenchmarkPhase::profiles; }, 60000));

    ASSERT_TRUE(volume.unmountLazily());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return model.state() == BenchmarkViewModel::RunState::failed; }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lists(window.volumeStore(), mountPath); }));
    EXPECT_NE(window.volumeStore().selectedVolume()->mountURL, mountPath);
    ASSERT_EQ(window.shownPane(), DetailPane::failure);
    const Painting painting = paintingOf(*window.detailWidget());
    EXPECT_TRUE(painting.shows("Benchmark failed"));
    EXPECT_TRUE(painting.shows(QString::fromStdString(*model.errorMessage())))
        << painting.joined().toStdString();
}

}  // namespace
}  // namespace plovermarch::test
