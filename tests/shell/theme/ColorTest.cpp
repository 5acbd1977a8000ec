/*
 * Runs Color::fromHex over a table of texts, well-formed and malformed, and compares each channel.
 * Unreadable text must give opaque black, not an invalid or transparent colour, so alpha is 255 in
 * every case.
 */
#include <gtest/gtest.h>

#include "shell/theme/Color.h"

namespace plovermarch {
namespace {

struct HexCase {
    const char* text;
    int red, green, blue;
};

class ColorFromHex : public testing::TestWithParam<HexCase> {};

TEST_P(ColorFromHex, ReadsTheLowTwentyFourBitsOrGivesBlack) {
    const HexCase c = GetParam();
    const QColor color = Color::fromHex(c.text);
    EXPECT_EQ(color.red(), c.red) << c.text;
    EXPECT_EQ(color.green(), c.green) << c.text;
    EXPECT_EQ(color.blue(), c.blue) << c.text;
    EXPECT_EQ(color.alpha(), 255) << c.text;
}

// One leading # and a plus sign are accepted; a second #, a minus sign or a leading space is not.
// The digits are read as one number, so "#FFF" is 0x000FFF, giving 0, 15, 255, and "#12E68033"
// loses its top byte. Leading zeros are harmless, but a number too large for 64 bits gives black.
INSTANTIATE_TEST_SUITE_P(Texts, ColorFromHex,
                         testing::Values(HexCase{"#E68033", 230, 128, 51}, HexCase{"E68033", 230, 128, 51},
                                         HexCase{"#e68033", 230, 128, 51}, HexCase{"+E68033", 230, 128, 51},
                                         HexCase{"", 0, 0, 0}, HexCase{"#", 0, 0, 0},
                                         HexCase{"##E68033", 0, 0, 0}, HexCase{"#GG0000", 0, 0, 0},
                                         HexCase{" #E68033", 0, 0, 0}, HexCase{"#-0", 0, 0, 0},
                                         HexCase{"-E68033", 0, 0, 0}, HexCase{"#+", 0, 0, 0},
                                         HexCase{"#11111111111111111", 0, 0, 0},
                                         HexCase{"#0000000000E68033", 230, 128, 51},
                                         HexCase{"#FFF", 0, 15, 255}, HexCase{"#12E68033", 230, 128, 51}));

}  // namespace
}  // namespace plovermarch
