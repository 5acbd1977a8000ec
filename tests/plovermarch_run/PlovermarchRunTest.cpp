// plovermarch-run as a user starts it, on small tmpfs volumes made by the test (root only), with
// the caches folder pointed at a temp folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "plovermarch_run/RunnerProcess.h"
#include "support/TempFolder.h"
#include "support/TmpfsMount.h"

namespace plovermarch {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;

constexpr std::int64_t MiB = 1024 * 1024;
// Room for the Quick test file beside the headroom the preflight keeps; tmpfs takes memory only
// for what is written, and a cancelled run writes a part of its 256 MiB file at most.
constexpr std::int64_t kQuickRunTmpfs = 2560 * MiB;

bool holdsNothing(const fs::path& folder) { return fs::is_empty(folder); }

bool isEventLine(const std::string& line) {
    for (const char* kind : {"status ", "segment ", "completed ", "failed ", "cancelled"}) {
        if (line.starts_with(kind)) return true;
    }
    return false;
}

class PlovermarchRunTest : public testing::Test {
protected:
    std::vector<std::string> environment(std::vector<std::string> more = {}) const {
        more.push_back("XDG_CACHE_HOME=" + caches_.path().string());
        return more;
    }

    test::TempFolder caches_;
};

TEST_F(PlovermarchRunTest, RefusesAPathThatIsNotAMountPointBeforeWritingAnything) {
    test::TmpfsMount volume(64 * MiB);
    if (!volume.mounted()) GTEST_SKIP() << volume.why();
    test::writeTextFile(volume.path() / "file", "data");
    fs::create_directory(volume.path() / "folder");
    const struct {
        const char* name;
        std::string argument;
    } cases[] = {
        {"a regular file", (volume.path() / "file").string()},
        {"a folder inside a volume", (volume.path() / "folder").string()},
        {"the working folder as '.'", "."},
        {"a missing path", (volume.path() / "missing").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::RunnerProcess runner({c.argument}, environment(), volume.path().string());
        ASSERT_TRUE(runner.started());
        EXPECT_EQ(runner.waitForExit(30s), 2);
        EXPECT_TRUE(runner.stdoutLines().empty());
        ASSERT_EQ(runner.stderrLines().size(), 1u);
        EXPECT_EQ(runner.stderrLines()[0],
                  "plovermarch-run: " + c.argument +
                      " is not the mount point of a volume (a folder "
                      "that /proc/self/mountinfo lists); nothing was run.");
        EXPECT_FALSE(fs::exists(volume.path() / ".plovermarch-tmp"));
        EXPECT_TRUE(holdsNothing(caches_.path()));
    }
}

TEST_F(PlovermarchRunTest, APathWithALineBreakStaysOnItsLine) {
    test::TmpfsMount volume(64 * MiB, "Line\nBreak");
    if (!volume.mounted()) GTEST_SKIP() << volume.why();
    // A trailing slash names the same mount point.
    test::RunnerProcess runner({volume.path().string() + "/"}, environment());
    ASSERT_TRUE(runner.started());
    EXPECT_EQ(runner.waitForExit(30s), 1);  // too small: the preflight refuses it
    const auto lines = runner.stdoutLines();
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_TRUE(isEventLine(line)) << line;
    const std::string escaped = volume.path().parent_path().string() + "/Line\\nBreak";
    EXPECT_EQ(lines[0], "status acquiring 0.0000 Acquiring " + escaped + "\u2026");
    EXPECT_THAT(lines[1], HasSubstr("Not enough space on Line\\nBreak"));
}

TEST_F(PlovermarchRunTest, TerminateAndHangUpCancelTheRunAndReleaseItsFolder) {
    const struct {
        int signal;
        std::vector<std::string> extraEnvironment;
        std::vector<std::string> expectedErrors;
    } cases[] = {
        {SIGTERM, {}, {}},
        {SIGHUP,
         {"PLOVERMARCH_SUSTAINED_GIB=0.5"},
         {"plovermarch-run: PLOVERMARCH_SUSTAINED_GIB=0.5 is ignored: it takes a positive whole "
          "number of GiB."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        test::TmpfsMount volume(kQuickRunTmpfs);
        if (!volume.mounted()) GTEST_SKIP() << volume.why();
        test::RunnerProcess runner({volume.path().string()}, environment(c.extraEnvironment));
        ASSERT_TRUE(runner.started());
        ASSERT_TRUE(runner.waitForLine("status preparing", 60s));
        runner.signal(c.signal);
        EXPECT_EQ(runner.waitForExit(60s), 130);
        ASSERT_FALSE(runner.stdoutLines().empty());
        EXPECT_EQ(runner.stdoutLines().back(), "cancelled");
        EXPECT_EQ(runner.stderrLines(), c.expectedErrors);
        EXPECT_TRUE(holdsNothing(volume.path()));
    }
}

TEST_F(PlovermarchRunTest, AReaderThatGoesAwayCancelsTheRunAndReleasesItsFolder) {
    test::TmpfsMount volume(kQuickRunTmpfs);
    if (!volume.mounted()) GTEST_SKIP() << volume.why();
    test::RunnerProcess runner({volume.path().string()}, environment({}));
    ASSERT_TRUE(runner.started());
    ASSERT_TRUE(runner.waitForLine("status preparing", 60s));
    runner.closeStdout();
    EXPECT_EQ(runner.waitForExit(60s), 130);
    EXPECT_TRUE(holdsNothing(volume.path()));
}

}  // namespace
}  // namespace plovermarch
