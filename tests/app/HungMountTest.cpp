// A network mount whose server has gone away never freezes the window: a FUSE volume of the
// test's own whose statfs never answers, in a mount namespace of this test process alone (root
// only), with the window made on the system's real volume list.
#include <gmock/gmock.h>
#include <signal.h>
#include <unistd.h>

#include <QTest>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "FakeMachine.h"
#include "shell/run/VolumeRow.h"
#include "shell/run/VolumeSidebar.h"
#include "support/BecomesTrue.h"
#include "support/ChildProcess.h"
#include "support/HungStatfsMount.h"
#include "support/PaintedText.h"
#include "support/PrivateMountNamespace.h"
#include "support/XvfbDisplay.h"

namespace plovermarch::test {
namespace {

using namespace std::chrono_literals;

class HungMountTest : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root for a FUSE mount of its own";
        static const std::optional<std::string> refused = enterPrivateMountNamespace();
        if (refused) GTEST_SKIP() << *refused;
        share_.emplace();
        if (!share_->mounted()) GTEST_SKIP() << share_->why();
    }

    std::optional<HungStatfsMount> share_;
};

// The window is made, shows and paints the hung volume's row with its name and without a space
// it does not know, and goes, while the volume's statfs is still waiting.
TEST_F(HungMountTest, TheWindowStartsPaintsAndGoesWhileAVolumeDoesNotAnswer) {
    FakeMachine machine;
    ContentView::Services services = machine.services();
    services.volumes = VolumeEnumerator();  // the system's, with the hung share among them
    auto window = std::make_unique<ContentView>(std::move(services));
    const std::string sharePath = share_->path().string();
    VolumeRow* row = nullptr;
    for (VolumeRow* candidate : window->sidebar().findChildren<VolumeRow*>()) {
        if (candidate->volume().mountURL == sharePath) row = candidate;
    }
    ASSERT_NE(row, nullptr) << "the hung share is not listed";
    EXPECT_FALSE(row->volume().spaceKnown);
    EXPECT_GE(share_->waitingStatfs(), 1);

    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const Painting painting = paintingOf(*row);
    EXPECT_TRUE(painting.shows("hung-share")) << painting.joined().toStdString();
    EXPECT_FALSE(painting.shows("free of")) << painting.joined().toStdString();
    window.reset();
    EXPECT_GE(share_->waitingStatfs(), 1);  // nothing waited for the call still under way
}

// Whether the display shows a mapped window of that title.
bool windowShown(const XvfbDisplay& display, const std::string& title) {
    const std::string command = "xwininfo -display " + display.name() + " -name '" + title +
                                "' 2>/dev/null | grep -q 'Map State: IsViewable'";
    return std::system(command.c_str()) == 0;
}

// The application itself, on an X display of the test's own: its window comes on screen, and
// SIGTERM ends it, while the share's statfs still waits (it is never joined at exit).
TEST_F(HungMountTest, TheApplicationComesOnScreenAndQuitsOnASignalWhileAVolumeDoesNotAnswer) {
    XvfbDisplay display;
    if (!display.running()) GTEST_SKIP() << display.why();
    TempFolder home;
    ChildProcess application({PLOVERMARCH_PROGRAM},
                             {"DISPLAY=" + display.name(), "QT_QPA_PLATFORM=xcb",
                              "HOME=" + home.path().string(),
                              "XDG_CONFIG_HOME=" + (home / "config").string(),
                              "XDG_DATA_HOME=" + (home / "data").string(),
                              "XDG_CACHE_HOME=" + (home / "cache").string()});
    ASSERT_TRUE(application.started());
    ASSERT_TRUE(becomesTrue([&] { return windowShown(display, "Plovermarch"); }, 20s))
        << "the window never came on screen";
    EXPECT_GE(share_->waitingStatfs(), 1);

    application.signal(SIGTERM);
    const auto status = application.waitForExit(20s);
    ASSERT_TRUE(status.has_value()) << "SIGTERM did not end the application";
    EXPECT_EQ(*status, 128 + SIGTERM);
    EXPECT_GE(share_->waitingStatfs(), 1);
}

}  // namespace
}  // namespace plovermarch::test
