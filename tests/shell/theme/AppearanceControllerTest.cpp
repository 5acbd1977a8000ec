/*
 * Checks how the appearance preference and the desktop's colour scheme together decide the
 * application palette, and how preferences are stored as text. A fake portal and a
 * DesktopColorScheme sit on separate connections to a private bus, so scheme changes travel over
 * real D-Bus messages. The controller reads the desktop side and applies a light or dark palette
 * to the whole application. Results arrive through the event loop, so the tests wait for a state
 * before checking it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

#include "FakeDesktopPortal.h"
#include "PrivateBus.h"
#include "shell/model/Preferences.h"
#include "shell/theme/AppearanceController.h"
#include "shell/theme/ApplicationPalette.h"
#include "shell/theme/DesktopColorScheme.h"
#include "shell/theme/Palette.h"

namespace plovermarch {
namespace {

// The application's appearance as every widget sees it.
Appearance applied() {
    // Any window colour other than the dark background counts as light. Each call also checks that
    // Palette::current() agrees with the QApplication palette, so the two cannot drift apart
    // unnoticed.
    const bool dark = QApplication::palette().color(QPalette::Window) == Palette(Appearance::dark).background();
    EXPECT_EQ(Palette::current().appearance(), dark ? Appearance::dark : Appearance::light);
    return dark ? Appearance::dark : Appearance::light;
}

// A private bus with a fake portal on it; the desktop side reads it over a connection of its own.
class AppearanceWithPortal : public testing::Test {
protected:
    // Without a daemon there is nothing to talk to, so the test is skipped. Otherwise it starts
    // from a known light palette.
    void SetUp() override {
        if (!bus.isRunning()) {
            GTEST_SKIP() << "dbus-daemon is not available";
        }
        ApplicationPalette::apply(Appearance::light);
    }
    // The palette belongs to the whole process, so it is put back for the tests that follow.
    void TearDown() override { ApplicationPalette::apply(Appearance::light); }

    void startPortal(uint scheme, bool answersReadOne = true) {
        // The portal and the desktop side use different connection names, because one name would
        // give both the same connection.
        portal = std::make_unique<FakeDesktopPortal>(bus.connect("portal"), scheme, answersReadOne);
        ASSERT_TRUE(portal->isRegistered());
    }
    void startDesktop() { desktop = std::make_unique<DesktopColorScheme>(bus.connect("application")); }
    // The desktop side has heard the portal's latest scheme.
    void waitUntilDesktopSays(Appearance appearance) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return desktop->appearance() == appearance; }, 5000));
    }
    void waitUntilApplied(Appearance appearance) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return applied() == appearance; }, 5000));
    }
    // An open window takes the applied palette (its change event is delivered by the event loop).
    static bool windowTakes(const QWidget& window, Appearance appearance) {
        return QTest::qWaitFor(
            [&] { return window.palette().color(QPalette::Window) == Palette(appearance).background(); }, 5000);
    }
    // The preference is set first, since apply() and updateObserver() take no argument and have to
    // work from it.
    static void choose(AppearanceController& controller, AppearancePreference preference) {
        controller.setPreference(preference);
        controller.apply();
        controller.updateObserver();
    }

    // Declared before the portal and the desktop side so that it outlives them: both hold
    // connections to this bus, and its destructor stops the daemon.
    PrivateBus bus;
    std::unique_ptr<FakeDesktopPortal> portal;
    std::unique_ptr<DesktopColorScheme> desktop;
};

TEST_F(AppearanceWithPortal, MatchSystemFollowsTheDesktopIntoDarkAndBackWithoutAnyAction) {
    startPortal(FakeDesktopPortal::dark);
    startDesktop();
    AppearanceController controller(*desktop);
    QWidget window;
    window.show();
    choose(controller, AppearancePreference::automatic);
    EXPECT_TRUE(controller.isObservingSystem());
    waitUntilApplied(Appearance::dark);
    EXPECT_TRUE(windowTakes(window, Appearance::dark));

    // Nothing is called on the controller from here on, so the change can only reach the palette
    // through its observation of the desktop.
    portal->setScheme(FakeDesktopPortal::light);
    waitUntilDesktopSays(Appearance::light);
    waitUntilApplied(Appearance::light);
    EXPECT_TRUE(windowTakes(window, Appearance::light));
}

TEST_F(AppearanceWithPortal, LightAndDarkIgnoreTheDesktopAndMatchSystemPicksItUpAgain) {
    startPortal(FakeDesktopPortal::light);
    startDesktop();
    AppearanceController controller(*desktop);
    choose(controller, AppearancePreference::automatic);
    choose(controller, AppearancePreference::dark);
    EXPECT_FALSE(controller.isObservingSystem());
    EXPECT_EQ(applied(), Appearance::dark);

    // The desktop goes to dark and back to light, and each step is confirmed as heard. Light is
    // the value that would flip the palette if the controller were still listening.
    portal->setScheme(FakeDesktopPortal::dark);
    waitUntilDesktopSays(Appearance::dark);
    portal->setScheme(FakeDesktopPortal::light);
    waitUntilDesktopSays(Appearance::light);
    // Gives any reaction still queued a chance to run, so that an unchanged palette means
    // something.
    QCoreApplication::processEvents();
    EXPECT_EQ(applied(), Appearance::dark) << "a changed desktop leaves Dark alone";

    choose(controller, AppearancePreference::light);
    // Dark is now the opposite of the chosen Light, so a leak from the desktop would show.
    portal->setScheme(FakeDesktopPortal::dark);
    waitUntilDesktopSays(Appearance::dark);
    QCoreApplication::processEvents();
    EXPECT_EQ(applied(), Appearance::light) << "and Light too";

    choose(controller, AppearancePreference::automatic);
    EXPECT_TRUE(controller.isObservingSystem());
    // There is no wait before this check: choosing Match System must apply the known scheme within
    // the call.
    EXPECT_EQ(applied(), Appearance::dark) << "Match System applies the desktop's current setting at once";
}

// The scheme the fake reports, whether it knows ReadOne, and the appearance that should result.
struct SchemeCase {
    uint scheme;
    bool answersReadOne;
    Appearance expected;
};

TEST_F(AppearanceWithPortal, OnlySchemeOneIsDarkAlsoFromPortalsWithoutReadOne) {
    // 7 is outside the portal's named schemes and must read as light, like "no preference".
    const SchemeCase cases[] = {{FakeDesktopPortal::dark, true, Appearance::dark},
                                {FakeDesktopPortal::dark, false, Appearance::dark},
                                {FakeDesktopPortal::light, true, Appearance::light},
                                {FakeDesktopPortal::noPreference, true, Appearance::light},
                                {7, true, Appearance::light}};
    for (const SchemeCase& c : cases) {
        startPortal(c.scheme, c.answersReadOne);
        startDesktop();
        // A portal without ReadOne is asked twice, the refused ReadOne and then Read, and the fake
        // counts both. Waiting for the reads matters because a desktop side without an answer also
        // says light, so the light cases could pass too early.
        ASSERT_TRUE(QTest::qWaitFor([&] { return portal->reads() >= (c.answersReadOne ? 1 : 2); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return desktop->appearance() == c.expected; }, 5000))
            << c.scheme << " " << c.answersReadOne;
        // Both users of the connections go first, since Qt closes a connection only when its last
        // reference is dropped. The names are then released, so the next case opens new
        // connections and can register the service again.
        desktop.reset();
        portal.reset();
        QDBusConnection::disconnectFromBus("portal");
        QDBusConnection::disconnectFromBus("application");
    }
}

TEST_F(AppearanceWithPortal, WithoutAPortalMatchSystemIsLight) {
    startDesktop();
    AppearanceController controller(*desktop);
    // Starting from dark proves that the light result comes from choosing Match System and not
    // from SetUp.
    ApplicationPalette::apply(Appearance::dark);
    choose(controller, AppearancePreference::automatic);
    EXPECT_EQ(controller.systemAppearance(), Appearance::light);
    EXPECT_EQ(applied(), Appearance::light);
}

TEST(AppearancePreferences, StoredTextsReadBackAndAnythingElseGivesTheDefault) {
    QTemporaryDir folder;
    Preferences preferences(folder.filePath("settings.ini"));
    // The defaults differ: a new settings file gives dark for the appearance but automatic for the
    // icon.
    EXPECT_EQ(preferences.appearancePreference(), AppearancePreference::dark);
    EXPECT_EQ(preferences.iconPreference(), IconPreference::automatic);
    for (const AppearancePreference p : allCases<AppearancePreference>()) {
        preferences.setAppearancePreference(p);
        EXPECT_EQ(preferences.appearancePreference(), p);
    }
    preferences.setIconPreference(IconPreference::light);
    EXPECT_EQ(preferences.text("iconPreference"), QString("light"));
    EXPECT_EQ(preferences.iconPreference(), IconPreference::light);

    // The stored text is "auto" in lower case, so "Auto" is unknown and falls back to dark, not to
    // Match System.
    preferences.setText("appearancePreference", "Auto");
    EXPECT_EQ(preferences.appearancePreference(), AppearancePreference::dark) << "an unknown value reads as dark";
    preferences.setText("iconPreference", "sepia");
    EXPECT_EQ(preferences.iconPreference(), IconPreference::automatic);
}

TEST(AppearancePreferences, CasesRawValuesAndLabels) {
    EXPECT_EQ(rawValue(AppearancePreference::automatic), "auto");
    EXPECT_EQ(label(IconPreference::automatic), "Match System");
    EXPECT_EQ(label(AppearancePreference::light), "Light");
    EXPECT_EQ(label(IconPreference::dark), "Dark");
    EXPECT_EQ(fromRawValue<IconPreference>("dark"), IconPreference::dark);
    // Matching is exact: the label's spelling "Dark" is not a raw value, and neither is an empty
    // text.
    EXPECT_EQ(fromRawValue<AppearancePreference>("Dark"), std::nullopt);
    EXPECT_EQ(fromRawValue<AppearancePreference>(""), std::nullopt);
}

}  // namespace
}  // namespace plovermarch
