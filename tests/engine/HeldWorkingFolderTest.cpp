// The working folder held by descriptor from acquisition to release, on tmpfs volumes made by
// the test (root only): what is swapped in at its path or planted in it is never written
// through, and a run cleans only its own folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/BenchmarkEngine.h"
#include "engine/DirectTarget.h"
#include "engine/LeftoverWorkspaces.h"
#include "engine/RunRecorder.h"
#include "engine/WorkingFolder.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TempFolder.h"
#include "support/TmpfsMount.h"

namespace plovermarch {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t MiB = 1024 * 1024;
// Room for the test file beside the 2 GiB the preflight keeps free; tmpfs takes memory only for
// what is written.
constexpr std::int64_t kVolumeBytes = 2560 * MiB;

RunBudget tinyBudget() { return {0.1, 0.1, 16, 32, 16 * MiB, 2 * MiB, 60}; }

// Acquires as DirectTarget does, then lets the test change the volume before the run goes on.
class MeddledTarget final : public BenchmarkTarget {
public:
    MeddledTarget(std::string mountPath, std::function<void()> meddle)
        : direct_(std::move(mountPath)), meddle_(std::move(meddle)) {}
    std::string volumeMountPath() const override { return direct_.volumeMountPath(); }
    Result<std::shared_ptr<AcquiredWorkspace>, BenchmarkTargetError> acquireWorkspace()
        const override {
        auto acquired = direct_.acquireWorkspace();
        meddle_();
        return acquired;
    }

private:
    DirectTarget direct_;
    std::function<void()> meddle_;
};

std::vector<BenchmarkProgress> runOn(const BenchmarkTarget& target,
                                     std::function<void(const BenchmarkProgress&)> onEvent = {}) {
    test::RunRecorder recorder(workingFolder(target.volumeMountPath()));
    recorder.onEvent = std::move(onEvent);
    BenchmarkEngine engine;
    engine.run(recorder.sink(), target, tinyBudget(), 1, "Quick");
    return recorder.waitForEnd();
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class HeldWorkingFolderTest : public testing::Test {
protected:
    void SetUp() override {
        if (!volume_.mounted()) GTEST_SKIP() << volume_.why();
    }
    std::string mountPath() const { return volume_.path().string(); }
    fs::path folder() const { return volume_.path() / ".plovermarch-tmp"; }

    test::TempFolder caches_;
    test::ScopedEnvironmentVariable cacheHome_{"XDG_CACHE_HOME", caches_.path().string()};
    test::ScopedEnvironmentVariable noDump_{"PLOVERMARCH_DUMP_RESULT", std::nullopt};
    test::TmpfsMount volume_{kVolumeBytes};
};

TEST_F(HeldWorkingFolderTest, AFolderSwappedForALinkRightAfterAcquisitionRedirectsNothing) {
    test::TmpfsMount other(64 * MiB);
    if (!other.mounted()) GTEST_SKIP() << other.why();
    test::writeTextFile(other.path() / "precious", "keep");
    const fs::path aside = volume_.path() / "renamed-aside";
    const MeddledTarget target(mountPath(), [&] {
        fs::rename(folder(), aside);
        fs::create_directory_symlink(other.path(), folder());
    });

    const auto events = runOn(target);
    const auto* failed = std::get_if<progress::Failed>(&events.back());
    EXPECT_TRUE(std::holds_alternative<progress::Completed>(events.back()))
        << (failed ? failed->message : "");
    EXPECT_EQ(namesIn(other.path()), std::vector<std::string>{"precious"});
    EXPECT_EQ(test::readTextFile(other.path() / "precious"), "keep");
    EXPECT_TRUE(fs::is_symlink(folder()));  // the stranger at the name is left alone
    EXPECT_TRUE(namesIn(aside).empty());    // the run's own folder, emptied
}

TEST_F(HeldWorkingFolderTest, ATestFilePlantedAsAHardLinkIsReplacedNotWrittenThrough) {
    test::writeTextFile(volume_.path() / "victim", "ten bytes!");
    fs::create_directory(folder());  // as a crashed run leaves it
    fs::create_hard_link(volume_.path() / "victim", folder() / "benchmark.bin");

    const auto events = runOn(DirectTarget(mountPath()));
    EXPECT_TRUE(std::holds_alternative<progress::Completed>(events.back()));
    EXPECT_EQ(test::readTextFile(volume_.path() / "victim"), "ten bytes!");
    EXPECT_FALSE(fs::exists(folder()));
}

TEST_F(HeldWorkingFolderTest, ARunOfALazilyUnmountedVolumeCleansOnlyItsOwnFolder) {
    const int oldRoot = ::open(volume_.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(oldRoot, 0);
    std::shared_ptr<AcquiredWorkspace> otherRun;
    bool replaced = false;
    const auto events = runOn(DirectTarget(mountPath()), [&](const BenchmarkProgress& e) {
        const auto* status = std::get_if<progress::Status>(&e);
        if (replaced || status == nullptr || status->phase != BenchmarkPhase::profiles) return;
        replaced = true;
        ASSERT_EQ(::umount2(mountPath().c_str(), MNT_DETACH), 0);
        ASSERT_EQ(::mount("tmpfs", mountPath().c_str(), "tmpfs", 0, "size=64m"), 0);
        auto acquired = DirectTarget(mountPath()).acquireWorkspace();
        ASSERT_TRUE(acquired.ok());
        otherRun = acquired.value();
    });
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(std::holds_alternative<progress::Failed>(events.back()));
    EXPECT_EQ(namesIn(folder()), std::vector<std::string>{".run-lock"});  // the other run's
    struct stat left {};
    EXPECT_NE(::fstatat(oldRoot, ".plovermarch-tmp", &left, AT_SYMLINK_NOFOLLOW), 0);
    ::close(oldRoot);
    otherRun.reset();
    ::umount2(mountPath().c_str(), MNT_DETACH);  // the replacement; the fixture's own is gone
}

}  // namespace
}  // namespace plovermarch
