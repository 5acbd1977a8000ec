#include <gmock/gmock.h>

#include <QFontMetricsF>

#include "screens/shared/OneLineLabel.h"
#include "shell/theme/Fonts.h"

namespace plovermarch {
namespace {

TEST(OneLineLabel, ShrinksToItsSmallestScaleBeforeCuttingTheText) {
    OneLineLabel label(Qt::ElideRight, 0.7);
    label.setFont(Fonts::monospacedDigits(19, QFont::DemiBold));
    label.setText("12345 MB/s");
    const double full = QFontMetricsF(label.font()).horizontalAdvance(label.text());
    EXPECT_EQ(label.minimumSizeHint().width(), 0);

    label.resize(static_cast<int>(full) + 1, label.sizeHint().height());
    EXPECT_EQ(label.shownText(), label.text());
    // A tenth too narrow: drawn smaller, still whole.
    label.resize(static_cast<int>(full * 0.9), label.sizeHint().height());
    EXPECT_EQ(label.shownText(), label.text());
    // Below 70 % of its width even the smallest size does not fit: cut with an ellipsis.
    label.resize(static_cast<int>(full * 0.6), label.sizeHint().height());
    EXPECT_THAT(label.shownText().toStdString(), testing::EndsWith("…"));
}

TEST(OneLineLabel, WithoutScalingItCutsAtOnce) {
    OneLineLabel label(Qt::ElideMiddle);
    label.setFont(Fonts::system(22, QFont::DemiBold));
    label.setText("A very long volume name that will not fit");
    label.resize(label.sizeHint().width() - 10, label.sizeHint().height());
    const QString shown = label.shownText();
    EXPECT_NE(shown, label.text());
    EXPECT_TRUE(shown.startsWith("A ")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(" fit")) << shown.toStdString();
}

}  // namespace
}  // namespace plovermarch
