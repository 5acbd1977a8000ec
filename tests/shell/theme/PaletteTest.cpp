/*
 * Pins the palette's colours in both appearances, then checks how the accent colour is loaded,
 * saved and announced. The palette tests compare packed 8-bit values, so a small change in a level
 * or an opacity shows up. The accent tests share one settings file per test and reopen it through
 * new Preferences objects to see what was really stored.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "shell/model/Preferences.h"
#include "shell/theme/Palette.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {
namespace {

// rgba of a grey level (or white/black) at an opacity, as the palette builds it.
QRgb rgba(int level, double opacity) {
    // The opacity goes through setAlphaF and rgba(), so it is rounded to 8 bits in the same way as
    // the colour under test.
    QColor c(level, level, level);
    c.setAlphaF(static_cast<float>(opacity));
    return c.rgba();
}

TEST(Palette, AdaptiveColoursInBothAppearances) {
    const Palette light(Appearance::light);
    const Palette dark(Appearance::dark);
    // Each row holds a pointer to a Palette getter, so one loop can call it on both the light and
    // the dark palette.
    const struct {
        const char* name;
        QColor (Palette::*colour)() const;
        QRgb light;
        QRgb dark;
    } cases[] = {
        {"background", &Palette::background, QColor("#F4F4F4").rgba(), QColor("#1A1A1A").rgba()},
        {"surface", &Palette::surface, QColor("#ECECEC").rgba(), QColor("#262626").rgba()},
        {"surfaceRaised", &Palette::surfaceRaised, QColor("#E2E2E2").rgba(), QColor("#2E2E2E").rgba()},
        {"textPrimary", &Palette::textPrimary, QColor("#1E1E1E").rgba(), QColor("#FFFFFF").rgba()},
        {"textSecondary", &Palette::textSecondary, rgba(90, 1), rgba(255, 0.65)},
        {"textTertiary", &Palette::textTertiary, rgba(104, 1), rgba(255, 0.40)},
        {"textMeta", &Palette::textMeta, rgba(34, 1), rgba(255, 0.40)},
        {"hairline", &Palette::hairline, rgba(0, 0.07), rgba(255, 0.10)},
        {"shade", &Palette::shade, rgba(0, 0.081), rgba(0, 0.18)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((light.*c.colour)().rgba(), c.light) << c.name;
        EXPECT_EQ((dark.*c.colour)().rgba(), c.dark) << c.name;
    }
}

TEST(Palette, TintIsBlackInLightAndWhiteInDarkAtTheGivenOpacity) {
    // The opacity is passed on unchanged; only the grey level, 0 or 255, depends on the
    // appearance.
    for (const double opacity : {0.04, 0.05, 0.06, 0.10}) {
        EXPECT_EQ(Palette(Appearance::light).tint(opacity).rgba(), rgba(0, opacity)) << opacity;
        EXPECT_EQ(Palette(Appearance::dark).tint(opacity).rgba(), rgba(255, opacity)) << opacity;
    }
}

TEST(Palette, FixedColoursAreTheSameInBothAppearances) {
    EXPECT_EQ(Palette::defaultAccent().name(), "#e68033");
    EXPECT_EQ(Palette::blue().name(), "#66bfff");
    EXPECT_EQ(Palette::green().name(), "#34c759");
    EXPECT_EQ(Palette::red().name(), "#ff3b30");
    // The dark secondary text already has an alpha of 0.65, and 0.65 times 0.2 is 0.13; the
    // tolerance allows for rounding.
    EXPECT_NEAR(Palette::withOpacity(Palette(Appearance::dark).textSecondary(), 0.2).alphaF(), 0.13, 0.005)
        << "opacities multiply";
}

class Accent : public testing::Test {
protected:
    QTemporaryDir folder;
    QString file = folder.filePath("settings.ini");
};

TEST_F(Accent, AbsentOrUnreadableStoredValuesGiveTheDefault) {
    // The invalid QVariant stands for a missing key. The others are a word, a hex text with five
    // digits and a number.
    for (const QVariant& stored : {QVariant(), QVariant("not a colour"), QVariant("#12345"), QVariant(42)}) {
        {
            // This Preferences object is gone before the next one opens the file, so the value is
            // read back as at a new start.
            Preferences preferences(file);
            preferences.settings().remove("accentColor");
            if (stored.isValid()) {
                preferences.settings().setValue("accentColor", stored);
            }
        }
        Preferences preferences(file);
        EXPECT_EQ(ThemeManager(preferences).accentColor(), Palette::defaultAccent()) << stored.toString().toStdString();
        // Falling back to the default must not overwrite what the file holds, even if it is
        // unreadable.
        EXPECT_EQ(preferences.settings().value("accentColor"), stored) << "left unchanged";
    }
}

TEST_F(Accent, EveryWriteSavesButOnlyAChangeNotifies) {
    {
        Preferences preferences(file);
        ThemeManager theme(preferences);
        QSignalSpy changes(&theme, &ThemeManager::accentColorChanged);
        theme.setAccentColor(QColor("#34C759"));
        // Removing the stored text makes the second write visible: the colour is the same, so only
        // a real save can bring the key back.
        preferences.settings().remove("accentColor");
        theme.setAccentColor(QColor("#34C759"));
        EXPECT_EQ(changes.size(), 1) << "the same colour again notifies nothing";
        EXPECT_EQ(preferences.text("accentColor"), QString("#34C759")) << "but is saved";
    }
    Preferences reopened(file);
    EXPECT_EQ(ThemeManager(reopened).accentColor(), QColor("#34C759"));
}

}  // namespace
}  // namespace plovermarch
