/*
 * Renders a label into a transparent image and reads its line spacing and left edge from the rows
 * and columns that hold ink. The label's own lineRects and heightForWidth are checked against the
 * same text, so the layout it reports and the layout it paints have to agree.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "shell/controls/ParagraphLabel.h"
#include "shell/theme/Fonts.h"

namespace plovermarch {
namespace {

// Any alpha above 0 counts as ink, faint antialiased edges included, so the image must be
// transparent before the text is drawn.
bool rowHasInk(const QImage& image, int y) {
    for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, y)) > 0) return true;
    }
    return false;
}

// The first row, from `from` down, that holds ink.
int firstInkRow(const QImage& image, int from) {
    for (int y = from; y < image.height(); ++y) {
        if (rowHasInk(image, y)) return y;
    }
    return -1;
}

int lastInkRow(const QImage& image) {
    for (int y = image.height() - 1; y >= 0; --y) {
        if (rowHasInk(image, y)) return y;
    }
    return -1;
}

// The label takes its height from heightForWidth first, so the image has room for the wrapped
// lines. DrawChildren leaves out the window background, which would otherwise count as ink in each
// row.
QImage rendered(ParagraphLabel& label, int width) {
    label.resize(width, label.heightForWidth(width));
    QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(ParagraphLabel, DrawsEachFurtherLineLowerByTheExtraLeading) {
    ParagraphLabel tight("Xylophone\nXylophone\nXylophone");
    ParagraphLabel leaded("Xylophone\nXylophone\nXylophone");
    leaded.setExtraLeading(2);
    for (ParagraphLabel* label : {&tight, &leaded}) label->setFont(Fonts::system(13));
    const QImage plain = rendered(tight, 300);
    const QImage spaced = rendered(leaded, 300);
    EXPECT_EQ(leaded.height(), tight.height() + 2 * 2);
    const int secondLine = static_cast<int>(tight.lineRects(300)[1].top());
    // The same glyphs, the second and third lines each 2 further down.
    EXPECT_EQ(firstInkRow(spaced, secondLine + 1) - firstInkRow(plain, secondLine + 1), 2);
    // The last ink belongs to the third line, which has two gaps above it: 2 * 2 = 4.
    EXPECT_EQ(lastInkRow(spaced) - lastInkRow(plain), 4);
}

TEST(ParagraphLabel, LinesAtTheLeadingEdgeWhenAskedWrapToTheWidth) {
    ParagraphLabel label("<b>not bold</b> and a word that is far too wide: Donaudampfschifffahrtsgesellschaft");
    label.setFont(Fonts::system(12));
    label.setAlignment(Qt::AlignLeft);
    label.setExtraLeading(1);
    const std::vector<QRectF> lines = label.lineRects(120);
    ASSERT_GE(lines.size(), 3u);
    for (const QRectF& line : lines) EXPECT_LE(line.width(), 120);
    // Leading lies between the rectangles and not inside them, so the gap is exactly the 1 that
    // was set.
    EXPECT_DOUBLE_EQ(lines[1].top() - lines[0].bottom(), 1);
    EXPECT_EQ(label.heightForWidth(120), static_cast<int>(std::ceil(lines.back().bottom())));
    // The first line's ink starts at the left edge, not centred.
    const QImage image = rendered(label, 120);
    int left = image.width();
    for (int y = 0; y < static_cast<int>(lines[0].bottom()); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) left = std::min(left, x);
        }
    }
    EXPECT_LE(left, 2);
}

}  // namespace
}  // namespace plovermarch
