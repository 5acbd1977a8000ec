/*
 * Checks line spacing and wrapping both by the geometry the label reports and by the pixels it
 * paints. A label is sized to its own height for a width and rendered on a transparent image, so a
 * row with non-zero alpha is a row with text. Comparing such rows between two labels that differ
 * only in leading shows how far the lines moved.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "screens/LeadedLabel.h"
#include "shell/Fonts.h"

namespace plovermarch {
namespace {

// The first row, from `from` down, that holds ink.
int firstInkRow(const QImage& image, int from) {
    for (int y = from; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) return y;
        }
    }
    return -1;
}

int lastInkRow(const QImage& image) {
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) return y;
        }
    }
    return -1;
}

// No layout sizes the label here, so it gets the height it asks for at this width. DrawChildren
// without DrawWindowBackground leaves the background unpainted, which the alpha scans rely on.
QImage rendered(LeadedLabel& label, int width) {
    label.resize(width, label.heightForWidth(width));
    QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(LeadedLabel, DrawsEachFurtherLineLowerByTheExtraLeading) {
    LeadedLabel tight(0);
    LeadedLabel leaded(2);
    for (LeadedLabel* label : {&tight, &leaded}) {
        label->setFont(Fonts::system(13));
        label->setText("Xylophone\nXylophone\nXylophone");
    }
    const QImage plain = rendered(tight, 300);
    const QImage spaced = rendered(leaded, 300);
    // Three lines have two gaps, so a leading of 2 adds 2 × 2 = 4 rows and none below the last
    // line.
    EXPECT_EQ(leaded.height(), tight.height() + 2 * 2);
    // The search starts just under the second line's top, past the ink of the first line.
    const int lineHeight = static_cast<int>(tight.lineRects(300)[1].top());
    // The same glyphs, the second and third lines each 2 further down.
    EXPECT_EQ(firstInkRow(spaced, lineHeight + 1) - firstInkRow(plain, lineHeight + 1), 2);
    EXPECT_EQ(lastInkRow(spaced) - lastInkRow(plain), 4);
}

TEST(LeadedLabel, WrapsToItsWidthAndShowsItsTextAsWritten) {
    LeadedLabel label(1);
    label.setFont(Fonts::system(12));
    label.setText("<b>not bold</b> and a word that is far too wide: Donaudampfschifffahrtsgesellschaft");
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    const std::vector<QRectF> lines = label.lineRects(120);
    ASSERT_GE(lines.size(), 3u);
    for (const QRectF& line : lines) EXPECT_LE(line.width(), 120);
    EXPECT_EQ(label.heightForWidth(120), static_cast<int>(std::ceil(lines.back().bottom())));
    EXPECT_EQ(label.minimumSizeHint().width(), 0) << "it yields to its neighbours";
}

}  // namespace
}  // namespace plovermarch
