#include <QTest>
#include <gtest/gtest.h>

#include <limits>

#include "shell/controls/FillBar.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {
namespace {

// Whether the pixel in the middle of the bar's height at x is drawn in the accent.
bool accentAt(FillBar& bar, int x) {
    const QImage image = bar.grab().toImage();
    return image.pixelColor(x, bar.height() / 2).rgb() == ThemeManager::shared().accentColor().rgb();
}

TEST(FillBarTest, PaintsTheFillInTheAccentAsWideAsTheRuleSays) {
    const QColor accent = ThemeManager::shared().accentColor();
    FillBar bar(6, 3, 0);
    bar.resize(200, 6);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));

    bar.setFraction(0.5);
    EXPECT_TRUE(accentAt(bar, 95));
    EXPECT_FALSE(accentAt(bar, 105));

    for (double empty : {0.0, -0.1, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(empty);
        bar.setFraction(empty);
        EXPECT_FALSE(accentAt(bar, 4));
    }
    bar.setFraction(1.2);
    EXPECT_TRUE(accentAt(bar, 196));

    ThemeManager::shared().setAccentColor(QColor("#3366FF"));
    EXPECT_TRUE(accentAt(bar, 100));
    ThemeManager::shared().setAccentColor(accent);
}

TEST(FillBarTest, ACapacityBarKeepsItsMinimumFill) {
    FillBar bar(4, 2, 2);
    bar.resize(200, 4);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    bar.setFraction(0);
    // Two pixels of a bar with round ends are blended, not pure accent: compare with the track.
    const QImage image = bar.grab().toImage();
    const QColor track = image.pixelColor(100, 2);
    EXPECT_NE(image.pixelColor(1, 2), track);
    EXPECT_EQ(image.pixelColor(3, 2), track);
}

}  // namespace
}  // namespace plovermarch
