/*
 * Tests how parseMarkedLine splits a verdict line into a symbol, a color, the remaining text and a
 * muted flag. A line that does not start with a known mark passes through whole.
 */
#include <gmock/gmock.h>

#include "screens/results/MarkedLine.h"

namespace plovermarch {
namespace {

TEST(ParseMarkedLine, TurnsTheLeadingMarkIntoASymbol) {
    // A fixed appearance keeps the expected colors independent of the desktop's theme.
    const Palette palette(Appearance::dark);
    struct Case {
        std::string line;
        std::optional<std::string> symbol;
        QColor color;
        QString text;
        bool muted;
    };
    // After a mark, spaces and tabs are trimmed at both ends, and the mark needs no space behind
    // it. Without a mark nothing is trimmed, so leading and trailing spaces stay, and the color is
    // transparent. Only the cross sets muted.
    const Case cases[] = {
        {"✓ Light", "checkmark", palette.standardGreen(), "Light", false},
        {"✗  Heavy\t", "xmark", palette.textTertiary(), "Heavy", true},
        {"△", "exclamationmark.triangle", palette.standardOrange(), "", false},
        {"△ \t 4K ProRes 422 HQ — 2 streams \t", "exclamationmark.triangle", palette.standardOrange(),
         "4K ProRes 422 HQ — 2 streams", false},
        {"✓Tight", "checkmark", palette.standardGreen(), "Tight", false},
        // Line breaks are not trimmed.
        {"✓ two\nlines\n", "checkmark", palette.standardGreen(), "two\nlines\n", false},
        // A combining accent belongs to the mark's character and goes with it.
        {"✓\u0301 accented", "checkmark", palette.standardGreen(), "accented", false},
        {" ✓ indented", std::nullopt, QColor(Qt::transparent), " ✓ indented", false},
        {"plain line  ", std::nullopt, QColor(Qt::transparent), "plain line  ", false},
        {"", std::nullopt, QColor(Qt::transparent), "", false},
        {"x not a mark", std::nullopt, QColor(Qt::transparent), "x not a mark", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const MarkedLine marked = parseMarkedLine(c.line, palette);
        EXPECT_EQ(marked.symbol, c.symbol);
        EXPECT_EQ(marked.color, c.color);
        EXPECT_EQ(marked.text.toStdString(), c.text.toStdString());
        EXPECT_EQ(marked.muted, c.muted);
    }
}

TEST(ParseMarkedLine, MutedGreyFollowsTheAppearance) {
    // The color comes from the palette passed in, so the same mark under a light palette takes
    // that palette's grey.
    EXPECT_EQ(parseMarkedLine("✗ Heavy", Palette(Appearance::light)).color,
              Palette(Appearance::light).textTertiary());
}

}  // namespace
}  // namespace plovermarch
