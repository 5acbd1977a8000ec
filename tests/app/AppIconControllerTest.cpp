#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/AppIconController.h"
#include "shell/theme/ApplicationPalette.h"

namespace plovermarch {
namespace {

class AppIcon : public testing::Test {
protected:
    void TearDown() override { ApplicationPalette::apply(Appearance::light); }

    // A folder holding copies of the application's own icons of the given names.
    static void copyIcons(const QTemporaryDir& folder, const QStringList& names) {
        for (const QString& name : names) {
            ASSERT_TRUE(QFile::copy(":/appicon/" + name + ".svg", folder.filePath(name + ".svg")));
        }
    }
};

struct IconCase {
    IconPreference preference;
    Appearance applied;
    const char* icon;
};

TEST_F(AppIcon, TheIconFollowsThePreferenceOrForMatchSystemTheAppliedAppearance) {
    const IconCase cases[] = {{IconPreference::automatic, Appearance::dark, "PlovermarchIcon-Dark"},
                              {IconPreference::automatic, Appearance::light, "PlovermarchIcon-Light"},
                              {IconPreference::light, Appearance::dark, "PlovermarchIcon-Light"},
                              {IconPreference::dark, Appearance::light, "PlovermarchIcon-Dark"}};
    for (const IconCase& c : cases) {
        ApplicationPalette::apply(c.applied);
        AppIconController controller;
        controller.start(c.preference);
        EXPECT_EQ(controller.appliedIconName(), QString(c.icon)) << c.icon;
        // The dark icon's face is dark, the light icon's light.
        const QColor face = QApplication::windowIcon().pixmap(QSize(64, 64)).toImage().pixelColor(32, 8);
        EXPECT_EQ(face.lightness() < 128, QString(c.icon).endsWith("Dark")) << c.icon;
    }
}

TEST_F(AppIcon, MatchSystemChangesTheIconWhenAnotherAppearanceIsApplied) {
    ApplicationPalette::apply(Appearance::light);
    AppIconController controller;
    controller.start(IconPreference::automatic);
    ASSERT_EQ(controller.appliedIconName(), QString("PlovermarchIcon-Light"));
    ApplicationPalette::apply(Appearance::dark);
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller.appliedIconName() == QString("PlovermarchIcon-Dark"); }));
    ApplicationPalette::apply(Appearance::light);
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller.appliedIconName() == QString("PlovermarchIcon-Light"); }));
}

TEST_F(AppIcon, AMissingIconLeavesTheCurrentOneAndIsNotLookedForAgain) {
    QTemporaryDir folder;
    copyIcons(folder, {"PlovermarchIcon-Light"});
    AppIconController controller(folder.path());
    controller.start(IconPreference::light);
    ASSERT_EQ(controller.appliedIconName(), QString("PlovermarchIcon-Light"));
    const qint64 lightKey = QApplication::windowIcon().cacheKey();

    controller.setPreference(IconPreference::dark);
    controller.applyIcon();
    EXPECT_EQ(controller.appliedIconName(), QString("PlovermarchIcon-Light"));
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), lightKey);

    // Read once and kept: the dark icon appearing later is not read, the light one vanishing
    // does not matter.
    copyIcons(folder, {"PlovermarchIcon-Dark"});
    ASSERT_TRUE(QFile::remove(folder.filePath("PlovermarchIcon-Light.svg")));
    controller.applyIcon();
    EXPECT_EQ(controller.appliedIconName(), QString("PlovermarchIcon-Light"));
    controller.setPreference(IconPreference::light);
    controller.applyIcon();
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), lightKey);
}

TEST_F(AppIcon, BothIconsOfTheApplicationLoad) {
    AppIconController controller;
    for (const char* name : {"PlovermarchIcon-Dark", "PlovermarchIcon-Light"}) {
        const auto icon = controller.loadIcon(name);
        ASSERT_TRUE(icon) << name;
        EXPECT_FALSE(icon->pixmap(QSize(128, 128)).toImage().isNull());
    }
    EXPECT_FALSE(controller.loadIcon("PlovermarchIcon-Sepia"));
}

}  // namespace
}  // namespace plovermarch
