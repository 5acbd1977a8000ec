/*
 * Drives a real BenchmarkViewModel and RunProgressView with hand-fed progress events and checks
 * what the user would see. The fixture starts a run in SetUp, and send() then passes each event
 * through the scripted services and delivers posted events, so the view can be inspected on the
 * next line. Widgets are found by object name and judged by their text, their visibility or what
 * they actually paint. The tests rely on that started run and on the window being exposed.
 */
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "ScriptedRunServices.h"
#include "shell/chart/CliffChart.h"
#include "shell/controls/ActionButton.h"
#include "shell/controls/ElidedLabel.h"
#include "shell/controls/FillBar.h"
#include "shell/controls/RollingNumberLabel.h"
#include "shell/run/RunProgressView.h"
#include "shell/theme/ThemeManager.h"
#include "support/PaintedText.h"
#include "support/TestVolume.h"

namespace plovermarch {
namespace {

using scripted::deliverPostedEvents;
using test::paintingOf;

// Only the index and the throughput are set; the other sample fields keep their defaults. The
// "write" tag goes with the sustained write phase, which the test enters first.
progress::Segment writeSegment(std::int64_t index, double mbps) {
    SegmentSample sample;
    sample.index = index;
    sample.throughputMBps = mbps;
    return {"write", sample};
}

class RunProgressViewTest : public ::testing::Test {
protected:
    // The run starts before the window is shown, so the tests begin with "Acquiring volume" on
    // screen. Showing the window matters because isVisible() is false for every child of a hidden
    // window.
    void SetUp() override {
        const VolumeInfo volume = testVolume("/media/scratch", "Scratch");
        model.start(volume);
        deliverPostedEvents();
        view.resize(640, 720);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    template <typename Event>
    void send(Event event) {
        // The event is wrapped in BenchmarkProgress, so any of its alternatives can be passed
        // directly.
        script.send(BenchmarkProgress(std::move(event)));
        deliverPostedEvents();
    }

    // Tries the three label classes in turn because the named texts do not share one widget type.
    // The name must belong to one of them.
    QString text(const char* name) const {
        if (auto* label = view.findChild<QLabel*>(name)) return label->text();
        if (auto* number = view.findChild<RollingNumberLabel*>(name)) return number->text();
        return view.findChild<ElidedLabel*>(name)->text();
    }
    // What a row of the card paints once laid out (the card itself paints through its shadow).
    test::Painting painted(const char* name) const {
        deliverPostedEvents();
        return paintingOf(*view.findChild<QWidget*>(name));
    }
    bool shown(const char* name) const { return view.findChild<QWidget*>(name)->isVisible(); }
    ActionButton& cancelButton() const { return *view.findChild<ActionButton*>("cancel"); }

    // Declaration order matters: the model is built from the script's services and the view from
    // the model, and destruction runs the other way.
    scripted::ScriptedRunServices script;
    BenchmarkViewModel model{script.services()};
    RunProgressView view{model};
};

TEST_F(RunProgressViewTest, FollowsTheRunThroughItsPhases) {
    EXPECT_EQ(text("phaseTitle"), "Acquiring volume");
    EXPECT_EQ(text("statusLine"), " ");
    EXPECT_EQ(text("percentage"), "0%");
    EXPECT_EQ(text("testFile"), "Test file: 256 MiB");
    EXPECT_FALSE(shown("liveReadout"));
    EXPECT_FALSE(shown("liveCurve"));

    // Time is advanced by the script between the two statuses instead of by waiting, and by then
    // the model has an estimate of the time left.
    script.advanceClock(3);
    send(progress::Status{BenchmarkPhase::profiles, "seq1m-w-q8, iteration 1 of 2", 0.4});
    script.advanceClock(1);
    send(progress::Status{BenchmarkPhase::profiles, "seq1m-w-q8, iteration 1 of 2", 0.4217});
    EXPECT_EQ(text("phaseTitle"), "Measuring throughput & IOPS");
    EXPECT_EQ(text("statusLine"), "seq1m-w-q8, iteration 1 of 2");
    // The label shows whole percent, so 0.4217 reads "42%", while the bar keeps the exact
    // fraction.
    EXPECT_EQ(text("percentage"), "42%");
    EXPECT_DOUBLE_EQ(view.findChild<FillBar*>()->fraction(), 0.4217);
    ASSERT_FALSE(model.etaText().empty());
    const test::Painting progressRow = painted("progressRow");
    const test::PaintedRun* timeLeft = progressRow.find(QString::fromStdString(model.etaText()));
    ASSERT_NE(timeLeft, nullptr) << progressRow.joined().toStdString();
    EXPECT_TRUE(timeLeft->whole());
    EXPECT_FALSE(shown("liveReadout"));

    send(progress::Status{BenchmarkPhase::sustainedWrite, "Sustained write", 0.6});
    EXPECT_TRUE(shown("liveReadout"));
    // The readout appears with the phase, before any segment has arrived, so it shows a dash and
    // not a zero.
    EXPECT_EQ(text("readoutNumber"), "\u2014");
    EXPECT_EQ(text("readoutLabel"), "WRITE THROUGHPUT");
    EXPECT_TRUE(shown("liveCurve"));
    EXPECT_TRUE(view.findChild<CliffChart*>()->showsPlaceholder());

    send(writeSegment(0, 987.6));
    // 987.6 is cut to 987, not rounded to 988, and padded with two spaces to five characters. The
    // padding is part of text() but not of the painted digits checked below.
    EXPECT_EQ(text("readoutNumber"), "  987");
    EXPECT_FALSE(view.findChild<CliffChart*>()->showsPlaceholder());
    const QColor accent = ThemeManager::shared().accentColor();
    const test::Painting number = painted("readoutNumber");
    EXPECT_EQ(number.joinedLeftToRight(), "987");
    for (const test::PaintedRun& digit : number.texts) EXPECT_EQ(digit.color, accent);
    EXPECT_TRUE(painted("liveCurve").strokedWith(accent));

    // A new phase clears the last write figure and the curve, so write results never stand under
    // the read label.
    send(progress::Status{BenchmarkPhase::sustainedRead, "Sustained read", 0.82});
    EXPECT_EQ(text("readoutNumber"), "\u2014");
    EXPECT_EQ(text("readoutLabel"), "READ THROUGHPUT");
    EXPECT_TRUE(view.findChild<CliffChart*>()->showsPlaceholder());
}

TEST_F(RunProgressViewTest, ShowsTheChosenBudgetsNominalTestFile) {
    model.setBudgetChoice(BenchmarkViewModel::BudgetChoice::full);
    // No events are delivered here, so the label has to change within the setBudgetChoice call,
    // even though the run has already started.
    EXPECT_EQ(text("testFile"), "Test file: 16 GiB");
}

TEST_F(RunProgressViewTest, EscapeCancelsOnlyWhileCancelIsEnabled) {
    // Qt matches window shortcuts only in the active window, so Escape is pressed after activation
    // is confirmed.
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    EXPECT_TRUE(cancelButton().isEnabled());
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(script.cancelCalls, 1);

    // Once the run is cancelled the button is disabled, and neither the key nor a click may raise
    // the count above 1.
    send(progress::Cancelled{});
    EXPECT_FALSE(cancelButton().isEnabled());
    QTest::keyClick(&view, Qt::Key_Escape);
    QTest::mouseClick(&cancelButton(), Qt::LeftButton);
    EXPECT_EQ(script.cancelCalls, 1);
}

TEST_F(RunProgressViewTest, AShortPaneScrollsRatherThanSqueezingTheCard) {
    // The sustained write phase brings in the live curve, which makes the card taller before the
    // pane is shrunk.
    send(progress::Status{BenchmarkPhase::sustainedWrite, "Sustained write", 0.6});
    view.resize(560, 420);
    auto* card = view.findChild<QWidget*>("card");
    // The scroll range follows from a layout pass in the event loop, so it is polled for up to two
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.verticalScrollBar()->maximum() > 0; }, 2000));
    EXPECT_GE(card->height(), card->minimumSizeHint().height());
    EXPECT_GE(view.findChild<CliffChart*>()->height(), CliffChart::minimumChartHeight);
}

}  // namespace
}  // namespace plovermarch
