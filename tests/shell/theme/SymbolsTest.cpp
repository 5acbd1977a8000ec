/*
 * Checks symbol lookup and drawing by reading back rendered pixels, so a name that resolves but
 * draws nothing, or draws in another colour, still fails. Each test renders into its own image;
 * nothing is shared between them.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "shell/theme/Symbols.h"

namespace plovermarch {
namespace {

// Every symbol the screens draw resolves to an icon that draws, in exactly the colour asked for.
TEST(Symbols, EveryNameInTheTableDrawsInTheGivenColour) {
    const QColor tint("#E68033");
    const auto names = Symbols::names();
    // With an empty table the loop below would pass without checking anything.
    ASSERT_FALSE(names.empty());
    for (const std::string_view name : names) {
        const std::string label(name);
        EXPECT_TRUE(Symbols::resolves(name)) << label;
        const QImage image = Symbols::icon(name, tint).pixmap(QSize(32, 32)).toImage();
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Antialiased edges are only partly opaque and their colour can shift by rounding,
                // so only fully opaque pixels are compared.
                if (pixel.alpha() == 255) {
                    ++opaque;
                    ASSERT_EQ(pixel.rgb(), tint.rgb()) << label;
                }
            }
        }
        EXPECT_GT(opaque, 12) << label << " draws something";
    }
}

TEST(Symbols, AnUnknownNameGivesANullIconAndPaintsNothing) {
    EXPECT_FALSE(Symbols::resolves("no.such.symbol"));
    EXPECT_TRUE(Symbols::icon("no.such.symbol", Qt::red).isNull());
    QImage image(16, 16, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the alpha checks depend on this fill.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Symbols::paint(painter, "no.such.symbol", QRectF(0, 0, 16, 16), Qt::red);
    painter.end();
    EXPECT_EQ(image.pixelColor(8, 8).alpha(), 0);
}

TEST(Symbols, PaintKeepsTheSymbolSquareAndCentredInItsRectangle) {
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Symbols::paint(painter, "stop.fill", QRectF(0, 0, 40, 20), Qt::blue);
    painter.end();
    // The centred square has side 20 and spans x from 10 to 30, so x = 20 is inside and x = 3
    // outside.
    EXPECT_EQ(image.pixelColor(20, 10).rgb(), QColor(Qt::blue).rgb());
    EXPECT_EQ(image.pixelColor(3, 10).alpha(), 0) << "nothing drawn outside the centred square";
}

}  // namespace
}  // namespace plovermarch
