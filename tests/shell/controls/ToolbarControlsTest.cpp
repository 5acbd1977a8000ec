/*
 * Checks the toolbar controls at three levels: the pure functions that give a button's look and
 * its spring curve, the pixels of a shown button, and the state of the run button and the
 * segmented picker. Shown buttons are animated, so the pixel tests let a button settle after a
 * change of state before they grab it. The picker tests read the on states of its buttons and
 * count its signals.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "shell/controls/AccentSegmentedPicker.h"
#include "shell/controls/RunButton.h"
#include "shell/controls/ToolbarButton.h"
#include "shell/model/Preferences.h"
#include "shell/theme/Color.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {
namespace {

// Besides feeding the look cases, this is the accent that a theme over an empty settings file is
// expected to have, so the pixel tests compare with it without setting it.
const QColor accent = Color::fromHex("#E68033");

// The amounts on and pressed are doubles, which lets an animation pass values between 0 and 1. The
// cases use just the two ends.
struct LookCase {
    double on;
    double pressed;
    QColor fill;
    double overlayAlpha;
    QColor foreground;
    double scale;
};

class ToolbarButtonLook : public testing::TestWithParam<LookCase> {};

TEST_P(ToolbarButtonLook, FollowsOnAndPressed) {
    const LookCase c = GetParam();
    const Palette palette(Appearance::light);
    const auto look = FCPToolbarButtonStyle::look(c.on, c.pressed, accent, palette);
    EXPECT_EQ(look.fill.rgba(), c.fill.rgba());
    EXPECT_NEAR(look.pressOverlay.alphaF(), c.overlayAlpha, 0.002);
    EXPECT_EQ(look.foreground.rgba(), c.foreground.rgba());
    EXPECT_DOUBLE_EQ(look.scale, c.scale);
    EXPECT_NEAR(look.outline.alphaF(), 0.2, 0.002);
}

// The four rows are on, off, on and pressed, off and pressed. Pressing adds the 0.2 overlay and
// the 0.95 scale and leaves the fill and foreground as they were.
INSTANTIATE_TEST_SUITE_P(
    States, ToolbarButtonLook,
    testing::Values(LookCase{1, 0, accent, 0, Qt::white, 1},
                    LookCase{0, 0, QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.2f), 0,
                             Palette(Appearance::light).textPrimary(), 1},
                    LookCase{1, 1, accent, 0.2, Qt::white, 0.95},
                    LookCase{0, 1, QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.2f), 0.2,
                             Palette(Appearance::light).textPrimary(), 0.95}));

// A spring of damping fraction 0.5 and response 0.3 s overshoots by e^(-π·0.5/√0.75), about
// 16.3 %, half a damped period after its release (0.15 s / √0.75, about 0.173 s), and then
// comes to rest at 1 within the animation.
TEST(ToolbarButtonSpring, RisesPastOneOnceAndComesToRestAtOne) {
    const auto seconds = [](double progress) { return progress * FCPToolbarButtonStyle::onAnimationMs / 1000.0; };
    double peak = 0;
    double peakAt = 0;
    for (int step = 0; step <= 1000; ++step) {
        const double progress = step / 1000.0;
        const double value = FCPToolbarButtonStyle::onSpring(progress);
        // The strict comparison keeps the first moment at which the highest value is reached.
        // Progress goes in steps of 0.001, fine enough for the 0.002 s allowed below.
        if (value > peak) std::tie(peak, peakAt) = std::pair(value, progress);
    }
    EXPECT_DOUBLE_EQ(FCPToolbarButtonStyle::onSpring(0), 0);
    EXPECT_NEAR(peak, 1.163, 0.002);
    EXPECT_NEAR(seconds(peakAt), 0.1732, 0.002);
    // Being near 1 just before the end shows that the exact 1 at the end is no visible jump.
    EXPECT_NEAR(FCPToolbarButtonStyle::onSpring(0.999), 1, 0.002);
    EXPECT_DOUBLE_EQ(FCPToolbarButtonStyle::onSpring(1), 1);
}

// A theme over preferences of the test's own, so accent changes stay inside the test.
class ToolbarControls : public testing::Test {
protected:
    // The order of these three members matters: the settings file lies in the folder and the theme
    // is built on the preferences. Members are destroyed in reverse, so the theme goes first and
    // the folder last.
    QTemporaryDir folder;
    Preferences preferences{folder.filePath("settings.ini")};
    ThemeManager theme{preferences};

    // Takes the middle column close to the top edge, where the fill shows without the text over
    // it, also when the button is drawn at its pressed scale.
    static QColor fillPixel(QWidget& button) {
        const QImage image = button.grab().toImage();
        return image.pixelColor(image.width() / 2, 3);
    }
    // A failed ASSERT returns from this helper and not from the test that called it, so the test
    // goes on after a timeout. The extra round of events lets work queued by the last animation
    // step run before a grab.
    static void settle(ToolbarButton& button) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !button.isAnimating(); }));
        QCoreApplication::processEvents();
    }
};

TEST_F(ToolbarControls, PressingAnOnButtonDarkensAndShrinksItAndReleasingRestoresIt) {
    ToolbarButton button(theme);
    button.setText("Quick");
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    button.setOn(true);
    settle(button);
    EXPECT_EQ(fillPixel(button).rgb(), accent.rgb());

    QTest::mousePress(&button, Qt::LeftButton);
    settle(button);
    EXPECT_DOUBLE_EQ(button.currentLook().scale, 0.95);
    const QColor pressed = fillPixel(button);
    // The overlay of 0.2 leaves 0.8 of each channel: red 230 becomes 184 and green 128 about 102.
    // The 2 allows for rounding.
    EXPECT_NEAR(pressed.red(), accent.red() * 0.8, 2);
    EXPECT_NEAR(pressed.green(), accent.green() * 0.8, 2);

    QTest::mouseRelease(&button, Qt::LeftButton);
    settle(button);
    EXPECT_DOUBLE_EQ(button.currentLook().scale, 1);
    EXPECT_EQ(fillPixel(button).rgb(), accent.rgb());
}

TEST_F(ToolbarControls, ChangingTheAccentRedrawsAnOnButtonInTheNewColour) {
    ToolbarButton button(theme);
    button.setText("Full");
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    button.setOn(true);
    settle(button);
    const QColor green = Color::fromHex("#34C759");
    theme.setAccentColor(green);
    // No settling here: the button is already on and at rest, and the new accent must show in the
    // very next grab.
    EXPECT_EQ(fillPixel(button).rgb(), green.rgb());
}

TEST_F(ToolbarControls, RunButtonIsOnWithTheStopSymbolOnlyWhileRunning) {
    RunButton button;
    EXPECT_FALSE(button.isOn());
    EXPECT_EQ(button.symbol(), "play.fill");
    EXPECT_EQ(button.toolTip(), "Run Benchmark");
    EXPECT_EQ(button.sizeHint(), QSize(30, 26)) << "a 14-pixel symbol with 8 and 6 pixels of padding";
    button.setRunning(true);
    EXPECT_TRUE(button.isOn());
    EXPECT_EQ(button.symbol(), "stop.fill");
    EXPECT_EQ(button.toolTip(), "Cancel Benchmark");
    button.setRunning(false);
    EXPECT_EQ(button.symbol(), "play.fill");
}

std::vector<bool> onStates(const AccentSegmentedPicker& picker) {
    std::vector<bool> states;
    for (const ToolbarButton* button : picker.buttons()) {
        states.push_back(button->isOn());
    }
    return states;
}

TEST_F(ToolbarControls, PickerTurnsOnExactlyTheOptionsEqualToTheSelection) {
    AccentSegmentedPicker picker;
    EXPECT_TRUE(picker.buttons().empty());
    // The first and third options carry the same value under different titles, so one selection
    // matches two buttons.
    picker.setOptions({{QString("a"), "Alpha"}, {QString("b"), "Beta"}, {QString("a"), "Again"}});
    picker.setSelection(QString("a"));
    EXPECT_EQ(onStates(picker), (std::vector<bool>{true, false, true})) << "equal options are on together";
    // A selection that matches no option is accepted and turns all buttons off.
    picker.setSelection(QString("z"));
    EXPECT_EQ(onStates(picker), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(picker.buttons()[1]->text(), "Beta");

    picker.setOptions({{QString("b"), "Beta"}});
    EXPECT_EQ(picker.buttons().size(), 1u) << "shows exactly the options it is given";
}

// An enum of the test's own shows that option values need not be strings. The picker hands them
// back inside a QVariant.
enum class Budget { quick, full };

TEST_F(ToolbarControls, PickerClickSetsTheSelectionAlsoWhenAlreadySelected) {
    AccentSegmentedPicker picker;
    picker.setOptions(std::vector{Budget::quick, Budget::full},
                      [](Budget b) { return b == Budget::quick ? QString("Quick") : QString("Full"); });
    picker.setSelection(QVariant::fromValue(Budget::quick));
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    // The spy is made after setSelection, so it counts just the signals that come from the clicks.
    QSignalSpy chosen(&picker, &AccentSegmentedPicker::selectionChanged);

    QTest::mouseClick(picker.buttons()[1], Qt::LeftButton);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].value<Budget>(), Budget::full);
    EXPECT_EQ(onStates(picker), (std::vector<bool>{false, true}));

    // A click on a checked button could uncheck it. The picker must keep it on, report the choice
    // a second time and leave isChecked in step with isOn.
    QTest::mouseClick(picker.buttons()[1], Qt::LeftButton);
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[1][0].value<Budget>(), Budget::full);
    EXPECT_EQ(onStates(picker), (std::vector<bool>{false, true}));
    EXPECT_TRUE(picker.buttons()[1]->isChecked());
}

}  // namespace
}  // namespace plovermarch
