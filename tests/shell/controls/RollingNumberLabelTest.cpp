/*
 * Freezes a rolling number partway and compares the glyphs painted then with those painted before
 * and after. The fixture shows "601" and takes hold of the label's own animation, so a test picks
 * a moment of the roll instead of racing a timer. A held roll has to be resumed through finishRoll
 * before the final value can be checked.
 */
#include <QTest>
#include <QVariantAnimation>
#include <gtest/gtest.h>

#include "shell/controls/RollingNumberLabel.h"
#include "shell/theme/Fonts.h"
#include "support/PaintedText.h"

namespace plovermarch {
namespace {

using test::Painting;
using test::paintingOf;

class RollingNumberLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        label.setFont(Fonts::monospacedDigits(32, QFont::DemiBold));
        label.setColor(Qt::black);
        label.setText("  601");
        label.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    }

    // Holds the roll at `milliseconds` from its start.
    void holdRollAt(int milliseconds) {
        // Pausing comes first, so that the running animation can't move on from the time set here
        // while the test looks at the picture.
        auto* roll = label.findChild<QVariantAnimation*>();
        roll->pause();
        roll->setCurrentTime(milliseconds);
    }
    void finishRoll() {
        // A paused roll would not end by itself, so it is resumed before the wait of up to 2
        // seconds.
        label.findChild<QVariantAnimation*>()->resume();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !label.isRolling(); }, 2000));
    }

    // The characters painted, left to right, with where each stands.
    static std::vector<std::pair<QString, QRectF>> glyphs(const Painting& painting) {
        std::vector<std::pair<QString, QRectF>> shown;
        for (const auto& run : painting.texts) shown.emplace_back(run.text, run.bounds);
        // Two glyphs that share a place during a roll have the same left edge, so the smaller top
        // decides and the upper one comes first.
        std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
            return std::make_pair(a.second.left(), a.second.top()) < std::make_pair(b.second.left(), b.second.top());
        });
        return shown;
    }

    RollingNumberLabel label;
};

TEST_F(RollingNumberLabelTest, RollsOnlyTheChangedDigitsAndEndsOnTheNewValue) {
    const Painting before = paintingOf(label);
    ASSERT_EQ(before.joinedLeftToRight(), "601");
    const QRectF six = before.find("6")->bounds;

    label.setText("  687");
    EXPECT_TRUE(label.isRolling());
    EXPECT_EQ(label.text(), "  687");
    holdRollAt(RollingNumberLabel::rollMilliseconds / 2);
    const auto midway = glyphs(paintingOf(label));
    // The 6 stands still; 0 and 1 leave while 8 and 7 come in, in the same two places.
    ASSERT_EQ(midway.size(), 5u);
    EXPECT_EQ(midway[0].first, "6");
    EXPECT_EQ(midway[0].second, six);
    // Sorted upper first, "08" says that the old digit moves out at the top while the new one
    // comes in from below. Entries 3 and 4 are the same pair for the last place, 1 and 7.
    EXPECT_EQ(midway[1].first + midway[2].first, "08");
    EXPECT_LT(midway[1].second.top(), six.top());
    EXPECT_GT(midway[2].second.top(), six.top());
    EXPECT_EQ(midway[1].second.left(), midway[2].second.left());

    finishRoll();
    const Painting after = paintingOf(label);
    EXPECT_EQ(after.joinedLeftToRight(), "687");
    EXPECT_EQ(after.find("6")->bounds, six);
    EXPECT_EQ(after.find("7")->bounds.top(), six.top());
    EXPECT_NEAR(after.find("7")->bounds.right(), label.width(), 1.0) << "right-aligned";
}

TEST_F(RollingNumberLabelTest, AValueThatComesMidRollStartsFromWhatIsShownAndEndsWithThatRoll) {
    label.setText("  687");
    holdRollAt(RollingNumberLabel::rollMilliseconds / 2);
    const Painting shown = paintingOf(label);
    const QRectF eight = shown.find("8")->bounds;

    // The 8 has come only half way in when the 9 replaces it. The picture right after the call
    // must still have it at that spot, without a jump to its resting place.
    label.setText("  692");
    const Painting changed = paintingOf(label);
    ASSERT_NE(changed.find("8"), nullptr);
    EXPECT_EQ(changed.find("8")->bounds, eight) << "the 8 leaves from where it stood";
    EXPECT_EQ(changed.find("6")->bounds, shown.find("6")->bounds);

    finishRoll();
    EXPECT_EQ(paintingOf(label).joinedLeftToRight(), "692");
}

// A number that changes faster than it can roll never leaves its places empty.
TEST_F(RollingNumberLabelTest, ValuesFasterThanARollStillShowAndTheLatestOneStays) {
    label.setText("  610");
    holdRollAt(RollingNumberLabel::rollMilliseconds / 2);
    // Eight values, 620 to 690, arrive with no time for a roll between them. Padding to five
    // characters keeps the digits in the places that "  601" uses, and at least three glyphs must
    // be painted after each value.
    for (int value = 620; value < 700; value += 10) {
        label.setText(QString::number(value).rightJustified(5));
        EXPECT_GE(paintingOf(label).texts.size(), 3u) << value;
    }
    finishRoll();
    EXPECT_EQ(paintingOf(label).joinedLeftToRight(), "690");
}

TEST_F(RollingNumberLabelTest, ADashComesAndGoesAtOnce) {
    // The label starts at "  601", so the passes go from digits to dash, dash to digits and back
    // to the dash. Neither direction may start a roll. The expected text is trimmed because the
    // padding spaces are not among the painted glyphs.
    for (const char* text : {"\u2014", "  601", "\u2014"}) {
        SCOPED_TRACE(text);
        label.setText(QString::fromUtf8(text));
        EXPECT_FALSE(label.isRolling());
        EXPECT_EQ(paintingOf(label).joinedLeftToRight(), QString::fromUtf8(text).trimmed());
    }
}

}  // namespace
}  // namespace plovermarch
