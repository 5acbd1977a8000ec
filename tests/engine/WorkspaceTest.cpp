// The working folder on real volumes: small tmpfs mounts made by the test (root only), with the
// caches folder pointed at a temp folder on another device.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/DirectTarget.h"
#include "engine/LeftoverWorkspaces.h"
#include "engine/RunFailureMessages.h"
#include "engine/WorkingFolder.h"
#include "support/BindMount.h"
#include "support/TempFolder.h"
#include "support/TmpfsMount.h"

namespace plovermarch {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kVolumeBytes = 4 * 1048576;

class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnvironment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::vector<fs::path> entriesOf(const fs::path& folder) {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

bool remountReadOnly(const fs::path& mountPoint) {
    return ::mount(nullptr, mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// Runs body in a child process and returns its exit status.
template <typename Body>
int inChildProcess(Body body) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class WorkspaceTest : public testing::Test {
protected:
    void SetUp() override {
        if (!volume_.mounted()) GTEST_SKIP() << volume_.why();
    }

    std::string mountPath() const { return volume_.path().string(); }
    fs::path folder() const { return volume_.path() / ".plovermarch-tmp"; }
    VolumeInfo volumeInfo() const { return VolumeInfo{.mountURL = mountPath()}; }
    std::vector<fs::path> scan() const { return findLeftoverWorkspaces({volumeInfo()}); }

    test::TempFolder caches_;
    ScopedEnvironment cacheHome_{"XDG_CACHE_HOME", caches_.path().c_str()};
    test::TmpfsMount volume_{kVolumeBytes};
};

TEST(WorkingFolderTest, RootAndTheCachesVolumeUseTheCachesFolder) {
    test::TempFolder home;
    test::TmpfsMount other(kVolumeBytes);
    {
        ScopedEnvironment cacheHome("XDG_CACHE_HOME", (home / "cache").c_str());
        EXPECT_EQ(workingFolder("/"), home / "cache/Plovermarch/.plovermarch-tmp");
        if (other.mounted()) {
            EXPECT_EQ(workingFolder(other.path().string()), other.path() / ".plovermarch-tmp");
        }
    }
    ScopedEnvironment homeVariable("HOME", home.path().c_str());
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/cache"}) {
        SCOPED_TRACE(unusable ? unusable : "unset");
        ScopedEnvironment cacheHome("XDG_CACHE_HOME", unusable);
        EXPECT_EQ(cachesFolder(), home / ".cache");
    }
    if (!other.mounted()) GTEST_SKIP() << other.why();
    // The volume holding the caches folder: its root is no more the user's than "/" is.
    ScopedEnvironment cacheHome("XDG_CACHE_HOME", (other.path() / "cache").c_str());
    EXPECT_EQ(workingFolder(other.path().string()),
              other.path() / "cache/Plovermarch/.plovermarch-tmp");
}

TEST_F(WorkspaceTest, AcquireProbesAndLocksReleaseRemovesOnce) {
    auto acquired = DirectTarget(mountPath()).acquireWorkspace();
    ASSERT_TRUE(acquired.ok());
    const std::shared_ptr<AcquiredWorkspace> workspace = acquired.value();
    EXPECT_EQ(workspace->directoryURL(), folder());
    EXPECT_EQ(entriesOf(folder()), std::vector<fs::path>{".run-lock"});  // no probe left behind

    workspace->release();
    EXPECT_TRUE(workspace->isReleased());
    EXPECT_FALSE(fs::exists(folder()));

    fs::create_directory(folder());  // a later run's folder
    workspace->release();
    EXPECT_TRUE(fs::exists(folder()));
}

TEST_F(WorkspaceTest, DroppingTheWorkspaceReleasesIt) {
    DirectTarget(mountPath()).acquireWorkspace().value().reset();
    EXPECT_FALSE(fs::exists(folder()));
}

TEST(AcquiredWorkspaceTest, ConcurrentReleasesRemoveOnce) {
    std::atomic<int> removals = 0;
    auto workspace = std::make_shared<AcquiredWorkspace>(
        "/nowhere", UniqueFd(), UniqueFd(), UniqueFd(), [&](int, const char*, int) { ++removals; });
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) threads.emplace_back([&] { workspace->release(); });
    for (auto& thread : threads) thread.join();
    workspace.reset();
    EXPECT_EQ(removals, 1);
}

TEST_F(WorkspaceTest, ReusesAFolderLeftByACrashedRun) {
    test::writeTextFile(folder() / "benchmark.bin", "old");
    auto acquired = DirectTarget(mountPath()).acquireWorkspace();
    ASSERT_TRUE(acquired.ok());
    EXPECT_TRUE(fs::exists(folder() / "benchmark.bin"));
}

TEST_F(WorkspaceTest, ReadOnlyVolumeCannotHoldTheFolder) {
    ASSERT_TRUE(remountReadOnly(volume_.path()));
    auto acquired = DirectTarget(mountPath()).acquireWorkspace();
    ASSERT_FALSE(acquired.ok());
    EXPECT_EQ(acquired.error(), BenchmarkTargetError::cannotCreateWorkspace(
                                    std::make_error_code(std::errc::read_only_file_system)));
    EXPECT_EQ(workspaceFailureMessage(acquired.error(), "Data"),
              "Plovermarch couldn't write to Data. The volume may be read-only, or you may not "
              "have permission. Try a different volume.");
}

TEST_F(WorkspaceTest, RefusedProbeLeavesTheEmptyFolderForTheNextScan) {
    fs::create_directory(folder());
    ASSERT_TRUE(remountReadOnly(volume_.path()));
    auto acquired = DirectTarget(mountPath()).acquireWorkspace();
    ASSERT_FALSE(acquired.ok());
    EXPECT_EQ(acquired.error(), BenchmarkTargetError::notWritable());
    EXPECT_TRUE(entriesOf(folder()).empty());
    EXPECT_EQ(scan(), std::vector<fs::path>{folder()});
}

TEST_F(WorkspaceTest, FullVolumeRefusesTheProbe) {
    fs::create_directory(folder());
    test::writeTextFile(volume_.path() / "filler", std::string(kVolumeBytes, 'x'));
    auto acquired = DirectTarget(mountPath()).acquireWorkspace();
    ASSERT_FALSE(acquired.ok());
    EXPECT_EQ(acquired.error(), BenchmarkTargetError::notWritable());
    EXPECT_TRUE(entriesOf(folder()).empty());
}

TEST_F(WorkspaceTest, SymlinkAtTheFolderPathIsNeverFollowed) {
    test::TempFolder elsewhere;
    test::writeTextFile(elsewhere / "precious", "keep");
    fs::create_directory_symlink(elsewhere.path(), folder());

    auto acquired = DirectTarget(mountPath()).acquireWorkspace();
    ASSERT_FALSE(acquired.ok());
    EXPECT_EQ(acquired.error(), BenchmarkTargetError::notWritable());
    EXPECT_TRUE(scan().empty());
    const LeftoverRemoval removal = removeLeftoverWorkspaces({folder()});
    ASSERT_EQ(removal.failed.size(), 1u);
    EXPECT_EQ(removal.failed[0].second, std::errc::not_a_directory);
    EXPECT_TRUE(fs::is_symlink(folder()));
    EXPECT_EQ(entriesOf(elsewhere.path()), std::vector<fs::path>{"precious"});
}

TEST_F(WorkspaceTest, PlainFileOfThatNameIsNeitherReportedNorRemoved) {
    test::writeTextFile(folder(), "not a folder");
    EXPECT_TRUE(scan().empty());
    EXPECT_FALSE(DirectTarget(mountPath()).acquireWorkspace().ok());
    EXPECT_EQ(removeLeftoverWorkspaces({folder()}).failed.size(), 1u);
    EXPECT_EQ(test::readTextFile(folder()), "not a folder");
}

TEST_F(WorkspaceTest, LiveWorkspaceIsInvisibleToScansAndCleanUpOfAnyProcess) {
    auto live = DirectTarget(mountPath()).acquireWorkspace();
    ASSERT_TRUE(live.ok());
    EXPECT_EQ(inChildProcess([&] { return static_cast<int>(scan().size()); }), 0);
    EXPECT_TRUE(scan().empty());

    const LeftoverRemoval removal = removeLeftoverWorkspaces({folder()});
    ASSERT_EQ(removal.failed.size(), 1u);
    EXPECT_EQ(removal.failed[0].second, std::errc::device_or_resource_busy);
    EXPECT_TRUE(fs::exists(folder() / ".run-lock"));

    auto second = DirectTarget(mountPath()).acquireWorkspace();
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error(), BenchmarkTargetError::cannotCreateWorkspace(
                                  std::make_error_code(std::errc::device_or_resource_busy)));
}

TEST_F(WorkspaceTest, DeadRunsFolderIsFoundAndRemoved) {
    const int status = inChildProcess([&] {
        auto acquired = DirectTarget(mountPath()).acquireWorkspace();
        if (!acquired.ok()) return 1;
        test::writeTextFile(folder() / "benchmark.bin", "data");
        ::_exit(0);  // dies mid-run: nothing is released
    });
    ASSERT_EQ(status, 0);
    ASSERT_EQ(scan(), std::vector<fs::path>{folder()});

    const LeftoverRemoval removal = removeLeftoverWorkspaces(scan());
    EXPECT_EQ(removal.removed, std::vector<fs::path>{folder()});
    EXPECT_TRUE(removal.failed.empty());
    EXPECT_FALSE(fs::exists(folder()));
}

TEST_F(WorkspaceTest, FolderGoneBeforeTheCleanUpCountsAsRemoved) {
    fs::create_directory(folder());
    const std::vector<fs::path> found = scan();
    fs::remove(folder());
    EXPECT_EQ(removeLeftoverWorkspaces(found).removed, found);
}

// A file system mounted inside the working folder is never removed through, by a run's own
// release or by the clean-up: a bind mount of a folder elsewhere, or of a folder of the same
// volume (same device, so only the mount tells). The rest goes; the mount and what is under it
// stay, and the clean-up says the folder could not be removed.
TEST_F(WorkspaceTest, RemovalNeverCrossesIntoAFileSystemMountedInsideTheFolder) {
    test::TempFolder elsewhere;
    const struct {
        const char* name;
        fs::path source;
    } sources[] = {
        {"a folder on another device", elsewhere.path()},
        {"a folder of the same volume", volume_.path() / "precious-folder"},
    };
    for (const auto& source : sources) {
        for (const bool ownRun : {true, false}) {
            SCOPED_TRACE(testing::Message() << source.name << (ownRun ? ", run" : ", clean-up"));
            test::writeTextFile(source.source / "precious", "keep");
            std::shared_ptr<AcquiredWorkspace> workspace;
            if (ownRun) {
                workspace = DirectTarget(mountPath()).acquireWorkspace().value();
            } else {
                fs::create_directory(folder());
            }
            test::writeTextFile(folder() / "benchmark.bin", "data");
            fs::create_directory(folder() / "mnt");
            {
                test::BindMount mount(source.source, folder() / "mnt");
                ASSERT_TRUE(mount.mounted()) << mount.why();
                if (ownRun) {
                    workspace->release();
                } else {
                    const LeftoverRemoval removal = removeLeftoverWorkspaces({folder()});
                    ASSERT_EQ(removal.failed.size(), 1u);
                    EXPECT_EQ(removal.failed[0].second, std::errc::cross_device_link);
                }
                EXPECT_EQ(entriesOf(folder()), std::vector<fs::path>{"mnt"});
                EXPECT_EQ(test::readTextFile(folder() / "mnt/precious"), "keep");
            }
            EXPECT_EQ(test::readTextFile(source.source / "precious"), "keep");
            fs::remove_all(folder());
        }
    }
    // A folder mounted over the working folder itself is not a leftover to empty either.
    test::writeTextFile(volume_.path() / "precious-folder/.plovermarch-tmp-like", "keep");
    fs::create_directory(folder());
    test::BindMount over(volume_.path() / "precious-folder", folder());
    ASSERT_TRUE(over.mounted()) << over.why();
    const LeftoverRemoval removal = removeLeftoverWorkspaces({folder()});
    ASSERT_EQ(removal.failed.size(), 1u);
    EXPECT_EQ(removal.failed[0].second, std::errc::cross_device_link);
    EXPECT_EQ(test::readTextFile(folder() / ".plovermarch-tmp-like"), "keep");
}

TEST_F(WorkspaceTest, RootRefusedWhenTheCachesFolderIsOnAnotherDevice) {
    ScopedEnvironment cacheHome("XDG_CACHE_HOME", (volume_.path() / "cache").c_str());
    auto acquired = DirectTarget("/").acquireWorkspace();
    ASSERT_FALSE(acquired.ok());
    EXPECT_EQ(acquired.error(), BenchmarkTargetError::notWritable());
    EXPECT_FALSE(fs::exists(volume_.path() / "cache"));
    // The scan of "/" does not claim the other volume's folder either.
    fs::create_directories(volume_.path() / "cache/Plovermarch/.plovermarch-tmp");
    EXPECT_TRUE(findLeftoverWorkspaces({VolumeInfo{.mountURL = "/"}}).empty());
}

}  // namespace
}  // namespace plovermarch
