#include <QtCore/qtestsupport_core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include "DeliveredCallCounter.h"
#include "data/VolumeEnumerator.h"
#include "engine/DirectTarget.h"
#include "engine/WorkingFolder.h"
#include "shell/model/BenchmarkViewModel.h"
#include "shell/model/SystemRunModelServices.h"
#include "support/LoopVolume.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TempFolder.h"

namespace plovermarch {
namespace {

namespace fs = std::filesystem;
using RunState = BenchmarkViewModel::RunState;
using ::testing::HasSubstr;

constexpr std::int64_t MiB = 1024 * 1024;
constexpr int runTimeoutMs = 120'000;

// The run model on the real engine, store, log and working folders, all inside temp folders:
// the data folder, the caches folder and a volume.
class SystemRunModel : public ::testing::Test {
protected:
    SystemRunModel() {
        volume_.mountURL = volumeFolder_.path().string();
        volume_.displayName = "Scratch";
        volume_.filesystemType = "ext4";
    }

    BenchmarkViewModel& makeModel(RunModelServices services) {
        model_ = std::make_unique<BenchmarkViewModel>(std::move(services));
        return *model_;
    }

    // The system services with the Quick budget's shape at a size fit for a test.
    RunModelServices servicesOfSize(std::int64_t sustainedBytes, std::int64_t segmentBytes) {
        RunModelServices services = systemRunModelServices(store_, logger_);
        services.applyBudgetOverrides = [=](const RunBudget&) {
            return RunBudget{0.02, 0.02, 16, 32, sustainedBytes, segmentBytes, 60};
        };
        return services;
    }

    static void runToTheEnd(BenchmarkViewModel& model, const VolumeInfo& volume) {
        ::testing::internal::CaptureStdout();  // the calibration line of the smaller size
        model.start(volume);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return model.state() != RunState::running; }, runTimeoutMs));
        ::testing::internal::GetCapturedStdout();
    }

    fs::path workingFolder() const { return plovermarch::workingFolder(volume_.mountURL); }

    std::string logText() {
        EXPECT_TRUE(logger_.drain(std::chrono::seconds(10)));
        return test::readTextFile(*logger_.logURL());
    }

    // Leaves the working folder as a run that died mid-run does: made, locked, never released.
    void leaveFolderOfAKilledRun() const {
        const pid_t child = ::fork();
        if (child == 0) {
            auto acquired = DirectTarget(volume_.mountURL).acquireWorkspace();
            if (!acquired.ok()) ::_exit(1);
            test::writeTextFile(workingFolder() / "benchmark.bin", "data");
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_TRUE(fs::is_directory(workingFolder()));
    }

    test::TempFolder data_;
    test::TempFolder caches_;
    test::TempFolder volumeFolder_;
    test::ScopedEnvironmentVariable dataHome_{"XDG_DATA_HOME", data_.path().string()};
    test::ScopedEnvironmentVariable cacheHome_{"XDG_CACHE_HOME", caches_.path().string()};
    test::ScopedEnvironmentVariable sustained_{"PLOVERMARCH_SUSTAINED_GIB", std::nullopt};
    test::ScopedEnvironmentVariable dump_{"PLOVERMARCH_DUMP_RESULT", std::nullopt};
    ResultStore store_{data_ / "Plovermarch"};
    DiagnosticLogger logger_{data_ / "Plovermarch"};
    VolumeInfo volume_;
    std::unique_ptr<BenchmarkViewModel> model_;
};

TEST_F(SystemRunModel, CompletedQuickRunIsKeptAndSavedInTheHistoryFile) {
    auto& model = makeModel(servicesOfSize(16 * MiB, 2 * MiB));
    runToTheEnd(model, volume_);
    ASSERT_EQ(model.state(), RunState::completed) << model.errorMessage().value_or("");
    const auto kept = model.latestResult(&volume_);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->volumeMountPath, volume_.mountURL);
    EXPECT_EQ(kept->runMode, "Quick");
    EXPECT_EQ(kept->iterations, 2);
    EXPECT_EQ(kept->profiles.size(), 9u);
    EXPECT_EQ(model.liveWriteSegments().size(), 8u);
    EXPECT_EQ(model.liveReadSegments().size(), 8u);
    EXPECT_EQ(model.phase(), BenchmarkPhase::done);
    EXPECT_FALSE(fs::exists(workingFolder()));

    ASSERT_TRUE(store_.drain(std::chrono::seconds(10)));
    const fs::path file = data_ / "Plovermarch" / "results.json";
    ASSERT_EQ(store_.fileURL(), file);
    const History saved = ResultStore(data_ / "Plovermarch").load();
    ASSERT_EQ(saved.size(), 1u);
    ASSERT_EQ(saved.at(volume_.mountURL).size(), 1u);
    // The file keeps dates to the second; everything else comes back as it was.
    EXPECT_EQ(encodeCompact(saved.at(volume_.mountURL).front()).value(),
              encodeCompact(*kept).value());

    const std::string log = logText();
    EXPECT_THAT(log, HasSubstr("] Run started | budget=Quick fsType=ext4 network=false "
                               "volume=Scratch\n"));
    EXPECT_THAT(log, HasSubstr("] Run completed | profiles=9 volume=" + volume_.mountURL + "\n"));
}

// Two volumes whose mount paths differ only in a byte that is not UTF-8: the history file holds
// only UTF-8, yet after a restart each volume of the system's list still finds its own run.
TEST_F(SystemRunModel, VolumesAtPathsThatAreNotUTF8KeepTheirOwnHistoryAcrossARestart) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a loop volume needs root";
    // Big enough for the free-space preflight's headroom; the images stay sparse.
    constexpr std::int64_t imageBytes = std::int64_t{4} << 30;
    const test::LoopVolume latin1E9("caf\xE9", imageBytes), latin1E8("caf\xE8", imageBytes);
    ASSERT_TRUE(latin1E9.mounted()) << latin1E9.why();
    ASSERT_TRUE(latin1E8.mounted()) << latin1E8.why();
    const auto listed = [](const std::string& mountPoint) {
        const std::vector<VolumeInfo> volumes = VolumeEnumerator().volumes();
        const auto found = std::find_if(volumes.begin(), volumes.end(), [&](const VolumeInfo& v) {
            return v.mountURL == mountPoint;
        });
        return found == volumes.end() ? std::optional<VolumeInfo>() : *found;
    };
    const auto volumeE9 = listed(latin1E9.mountPoint());
    const auto volumeE8 = listed(latin1E8.mountPoint());
    ASSERT_TRUE(volumeE9 && volumeE8);

    auto& model = makeModel(servicesOfSize(4 * MiB, 1 * MiB));
    for (const VolumeInfo* volume : {&*volumeE9, &*volumeE8}) {
        runToTheEnd(model, *volume);
        ASSERT_EQ(model.state(), RunState::completed) << model.errorMessage().value_or("");
    }
    const auto runE9 = model.latestResult(&*volumeE9);
    ASSERT_TRUE(runE9 && model.latestResult(&*volumeE8));
    ASSERT_TRUE(store_.drain(std::chrono::seconds(10)));

    ResultStore restartedStore(data_ / "Plovermarch");
    BenchmarkViewModel restarted(systemRunModelServices(restartedStore, logger_));
    EXPECT_EQ(restarted.results().size(), 2u);
    ASSERT_EQ(restarted.history(&*volumeE9).size(), 1u);
    ASSERT_EQ(restarted.history(&*volumeE8).size(), 1u);
    // The file keeps dates to the second; everything else comes back as it was.
    EXPECT_EQ(encodeCompact(restarted.history(&*volumeE9).front()).value(),
              encodeCompact(*runE9).value());
}

TEST_F(SystemRunModel, FolderOfAKilledRunIsOfferedAndRemoved) {
    leaveFolderOfAKilledRun();
    RunModelServices services = systemRunModelServices(store_, logger_);
    services.mountedVolumes = [volume = volume_] { return std::vector<VolumeInfo>{volume}; };
    auto& model = makeModel(std::move(services));

    model.scanForOrphans();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.orphans().empty(); }));
    EXPECT_EQ(model.orphans(), std::vector<fs::path>{workingFolder()});
    model.cleanUpOrphans();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.orphans().empty(); }));

    EXPECT_FALSE(fs::exists(workingFolder()));
    EXPECT_THAT(logText(), HasSubstr("] Orphan cleanup | failed=0 removed=1\n"));
}

TEST_F(SystemRunModel, LiveFolderOfARunIsNeverOfferedNorRemoved) {
    RunModelServices services = systemRunModelServices(store_, logger_);
    services.mountedVolumes = [volume = volume_] { return std::vector<VolumeInfo>{volume}; };
    auto& model = makeModel(std::move(services));
    scripted::DeliveredCallCounter delivered(model);
    {
        // A run (of another window or process) owns the folder while the scan looks.
        auto live = DirectTarget(volume_.mountURL).acquireWorkspace();
        ASSERT_TRUE(live.ok());
        model.scanForOrphans();
        ASSERT_TRUE(QTest::qWaitFor([&] { return delivered.count == 1; }));
        EXPECT_TRUE(model.orphans().empty());
    }

    // A dead run's folder is offered; before the user answers, a new run takes it over.
    leaveFolderOfAKilledRun();
    model.scanForOrphans();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.orphans().empty(); }));
    auto live = DirectTarget(volume_.mountURL).acquireWorkspace();
    ASSERT_TRUE(live.ok());
    model.cleanUpOrphans();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.orphans().empty(); }));

    EXPECT_TRUE(fs::exists(workingFolder() / ".run-lock"));
    EXPECT_THAT(logText(), HasSubstr("] Orphan cleanup | failed=1 removed=0\n"));
}

}  // namespace
}  // namespace plovermarch
