/*
 * Shows the idle and failure panes as real windows, sends them clicks and keys, and checks visible
 * children, painted text and colours. The idle tests share a settings file in a temporary folder,
 * through which dismissing the explainer in one pane carries over to the next. The failure tests
 * count calls of the retry callback and switch the application's appearance under an open pane.
 */
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "shell/controls/ActionButton.h"
#include "shell/model/Preferences.h"
#include "shell/run/FailurePane.h"
#include "shell/run/FirstRunExplainer.h"
#include "shell/run/IdlePane.h"
#include "shell/theme/ApplicationPalette.h"
#include "support/PaintedText.h"

namespace plovermarch {
namespace {

using test::paintingOf;

// A failed assertion here returns from this helper only; the calling test goes on.
void showActive(QWidget& pane) {
    pane.resize(700, 640);
    pane.show();
    pane.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pane));
}

// A child counts as visible only while its window is shown, so the pane has to be shown before a
// false result means anything.
bool explainerShown(const QWidget& pane) {
    return pane.findChild<FirstRunExplainer*>()->isVisible();
}

// The folder is declared before the preferences because their path is built from it. Each test
// gets a new fixture, so the intro starts out unseen.
class IdlePaneTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    Preferences preferences{folder.filePath("settings.ini")};
};

TEST_F(IdlePaneTest, GotItStoresHasSeenIntroAndTheTitleTakesTheExplainersPlace) {
    IdlePane pane(std::nullopt, std::nullopt, preferences);
    showActive(pane);
    EXPECT_TRUE(explainerShown(pane));
    EXPECT_FALSE(pane.findChild<QLabel*>("title")->isVisible());
    EXPECT_TRUE(paintingOf(pane).shows("Select a volume in the sidebar to begin."));

    QTest::mouseClick(pane.findChild<ActionButton*>("gotIt"), Qt::LeftButton);
    EXPECT_TRUE(preferences.hasSeenIntro());
    // The flag is stored by the time the click returns, but the explainer may take a while to go,
    // hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !explainerShown(pane); }, 2000));
    EXPECT_TRUE(pane.findChild<QLabel*>("title")->isVisible());

    IdlePane later(std::nullopt, std::nullopt, preferences);
    // Without this the explainer would count as hidden whatever the stored flag says.
    later.show();
    EXPECT_FALSE(explainerShown(later));
}

TEST_F(IdlePaneTest, ReturnDismissesTheExplainer) {
    VolumeInfo backup;
    backup.displayName = "Backup";
    IdlePane pane(backup, std::nullopt, preferences);
    showActive(pane);
    EXPECT_TRUE(paintingOf(pane).shows("Ready \u2014 press Run to benchmark Backup."));
    QTest::keyClick(&pane, Qt::Key_Return);
    EXPECT_TRUE(preferences.hasSeenIntro());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !explainerShown(pane); }, 2000));
}

TEST_F(IdlePaneTest, ANoteReplacesTheExplainerWithoutDismissingIt) {
    IdlePane pane(std::nullopt, "Run cancelled.", preferences);
    showActive(pane);
    EXPECT_FALSE(explainerShown(pane));
    EXPECT_TRUE(pane.findChild<QLabel*>("title")->isVisible());
    EXPECT_TRUE(paintingOf(pane).shows("Run cancelled."));
    // With a note in place Return must not count as a dismissal, or the explainer could not come
    // back once the note is cleared.
    QTest::keyClick(&pane, Qt::Key_Return);
    EXPECT_FALSE(preferences.hasSeenIntro());

    pane.setNote(std::nullopt);
    EXPECT_TRUE(explainerShown(pane));
    EXPECT_FALSE(pane.findChild<QLabel*>("note")->isVisible());
}

TEST(FailurePaneTest, ReturnRetriesOnlyWhenARetryIsOffered) {
    for (bool canRetry : {false, true}) {
        SCOPED_TRACE(canRetry);
        int retries = 0;
        FailurePane pane("Plovermarch couldn't write to Scratch.", canRetry, [&] { ++retries; });
        showActive(pane);
        EXPECT_TRUE(paintingOf(pane).shows("Plovermarch couldn't write to Scratch."));
        // The button exists in both cases and is merely hidden when no retry is offered.
        EXPECT_EQ(pane.findChild<ActionButton*>("tryAgain")->isVisible(), canRetry);
        QTest::keyClick(&pane, Qt::Key_Return);
        EXPECT_EQ(retries, canRetry ? 1 : 0);
    }
}

TEST(FailurePaneTest, RecoloursWhenTheAppearanceChanges) {
    FailurePane pane("The benchmark failed.", false, [] {});
    pane.show();
    ApplicationPalette::apply(Appearance::dark);
    auto messageColor = [&] { return paintingOf(pane).find("failed.")->color; };
    // The dark colour may reach the painting only after events are handled. Both dark values are
    // then kept in variables, because the switch to light would change what a later painting
    // shows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return messageColor() == Palette(Appearance::dark).textSecondary(); }, 1000));
    const QColor darkMessage = messageColor();
    const QColor darkSurface = pane.grab().toImage().pixelColor(2, 2);
    ApplicationPalette::apply(Appearance::light);
    EXPECT_EQ(darkMessage, Palette(Appearance::dark).textSecondary());
    EXPECT_EQ(darkSurface, Palette(Appearance::dark).surface());
    EXPECT_EQ(pane.grab().toImage().pixelColor(2, 2), Palette(Appearance::light).surface());
}

}  // namespace
}  // namespace plovermarch
