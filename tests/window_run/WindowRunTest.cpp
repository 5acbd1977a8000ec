// window-run is the application's window, run model and engine in a process of their own, on an
// X display of the test's own (Xvfb) and a loop-mounted ext4 volume made by the test (root
// only).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "support/BecomesTrue.h"
#include "support/ChildProcess.h"
#include "support/LoopExt4Mount.h"
#include "support/TempFolder.h"
#include "support/XvfbDisplay.h"

namespace plovermarch {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::int64_t MiB = 1024 * 1024;
// Room for the Quick test file beside the headroom the preflight keeps; sparse, so it takes
// only what is written.
constexpr std::int64_t kVolumeBytes = 4096 * MiB;

// When the X connection breaks mid-run (the display server dies), Qt ends the process with exit
// status 1; the run is cancelled and its working folder, test file and all, goes first.
TEST(WindowRunTest, LosingTheDisplayMidRunLeavesNoWorkingFolderBehind) {
    test::LoopExt4Mount volume(kVolumeBytes);
    if (!volume.mounted()) GTEST_SKIP() << volume.why();
    test::XvfbDisplay display;
    if (!display.running()) GTEST_SKIP() << display.why();
    test::TempFolder temp;  // window-run's settings, data and caches go below it
    const fs::path folder = volume.path() / ".plovermarch-tmp";

    test::ChildProcess window({WINDOW_RUN_PROGRAM, (temp / "shots").string(), volume.path().string()},
                              {"DISPLAY=" + display.name(), "QT_QPA_PLATFORM=xcb",
                               "TMPDIR=" + temp.path().string(), "PLOVERMARCH_SUSTAINED_GIB"});
    ASSERT_TRUE(window.started());
    ASSERT_TRUE(test::becomesTrue([&] { return fs::exists(folder / "benchmark.bin"); }, 60s))
        << "the run never made its test file";

    display.kill();
    const auto status = window.waitForExit(60s);
    ASSERT_TRUE(status.has_value()) << "window-run outlived its display";
    EXPECT_EQ(*status, 1);
    EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
}  // namespace plovermarch
