/*
 * Tests the scrolling list of verdict cards: expanding and collapsing, the scrolling that follows,
 * the headline and the header line. The VerdictCards fixture builds a shown view from one sample
 * result, and its settled() waits for the card animations to end before anything is measured.
 * Scroll checks come after that wait and one more pass of the event loop, so that a late scroll
 * would still be noticed. The tests without the fixture build their own view or header, since they
 * need other data or sizes.
 */
#include <gmock/gmock.h>

#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "screens/results/RevealPanel.h"
#include "screens/results/ScreenHeader.h"
#include "screens/results/VerdictCardsView.h"
#include "screens/results/VerdictRow.h"
#include "screens/results/VerdictRowHeader.h"
#include "screens/shared/OneLineLabel.h"
#include "screens/shared/PlainButton.h"
#include "shell/controls/ParagraphLabel.h"
#include "support/SampleResults.h"

namespace plovermarch {
namespace {

// Each test calls make() itself, because the set of cards expanded at the start differs. Until
// then view is null, and scrollValue() and settled() must not be used.
class VerdictCards : public testing::Test {
protected:
    // The view is given a fixed size and must be exposed before the tests read scroll positions,
    // which depend on a finished layout.
    void make(ExpandedIDs expanded = {}) {
        view = std::make_unique<VerdictCardsView>(result, verdicts, WorkflowTrendMap{}, [] {},
                                                  std::move(expanded));
        view->resize(900, 750);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    int scrollValue() const { return view->verticalScrollBar()->value(); }
    // Waits until no card is still growing or shrinking.
    bool settled() const {
        return QTest::qWaitFor([&] {
            for (const auto& v : verdicts) {
                // A card's body has a fraction of 0 when closed and 1 when open; a value between
                // them means it is still moving.
                const double f = view->row(v.id())->body()->fraction();
                if (f != 0 && f != 1) return false;
            }
            return true;
        });
    }

    BenchmarkResult result = nvmeLikeResult();
    // Initialised from result, so it must stay declared after it.
    std::vector<WorkflowVerdict> verdicts = WorkflowVerdict::verdicts(result);
    std::unique_ptr<VerdictCardsView> view;
};

TEST_F(VerdictCards, ExpandAllFromSevenOfEightThenCollapseAllWithoutScrolling) {
    // Toggling from an empty set expands all eight; taking out "server" leaves seven, so the
    // button must still offer to expand.
    ExpandedIDs seven = toggledAll({}, verdicts);
    seven.erase("server");
    make(seven);
    view->verticalScrollBar()->setValue(300);
    EXPECT_EQ(view->expandAllButton()->text(), "Expand all");
    EXPECT_EQ(view->expandAllButton()->toolTip(), "Expand every verdict");

    QTest::mouseClick(view->expandAllButton(), Qt::LeftButton);
    EXPECT_EQ(view->expandedIDs().size(), 8u);
    EXPECT_TRUE(view->row("server")->isExpanded());
    EXPECT_EQ(view->expandAllButton()->text(), "Collapse all");
    EXPECT_EQ(view->expandAllButton()->toolTip(), "Collapse every verdict");
    ASSERT_TRUE(settled());
    QTest::qWait(0);
    // Expanding all must not scroll to any card, although expanding a single card does.
    EXPECT_EQ(scrollValue(), 300);

    QTest::mouseClick(view->expandAllButton(), Qt::LeftButton);
    EXPECT_TRUE(view->expandedIDs().empty());
    EXPECT_EQ(view->expandAllButton()->text(), "Expand all");
    ASSERT_TRUE(settled());
    for (const auto& v : verdicts) EXPECT_FALSE(view->row(v.id())->isExpanded());
}

TEST_F(VerdictCards, ExpandingTheLastCardScrollsJustEnoughToShowIt) {
    make();
    VerdictRow* last = view->row("server");
    // The last card has to start from an unscrolled view, or the distance checked below would mean
    // nothing.
    ASSERT_EQ(scrollValue(), 0);
    QSignalSpy scrolled(view.get(), &VerdictCardsView::scrolledToCard);
    QTest::mouseClick(last->header(), Qt::LeftButton);
    EXPECT_EQ(view->expandedIDs(), ExpandedIDs{"server"});
    ASSERT_TRUE(scrolled.wait(3000));
    // Taking the signal out empties the spy, so the count of 0 at the end proves that collapsing
    // sent no new one.
    EXPECT_EQ(scrolled.takeFirst().at(0).toString(), "server");
    // The card's bottom edge in content coordinates, less the viewport height, is the smallest
    // scroll that shows the whole card. With a bottom at 1000 and a viewport 700 high, the bar
    // must stand at 300.
    const int bottom = last->mapTo(view->widget(), QPoint(0, last->height())).y();
    EXPECT_EQ(scrollValue(), bottom - view->viewport()->height());

    // Collapsing it never scrolls back.
    QTest::mouseClick(last->header(), Qt::LeftButton);
    EXPECT_FALSE(last->isExpanded());
    ASSERT_TRUE(settled());
    QTest::qWait(0);
    EXPECT_EQ(scrolled.count(), 0);
}

TEST_F(VerdictCards, CollapsingACardLeavesTheScrollAlone) {
    make(toggledAll({}, verdicts));
    view->verticalScrollBar()->setValue(300);
    QSignalSpy scrolled(view.get(), &VerdictCardsView::scrolledToCard);
    QTest::mouseClick(view->row("audio")->header(), Qt::LeftButton);
    ASSERT_TRUE(settled());
    QTest::qWait(0);
    EXPECT_EQ(scrolled.count(), 0);
    EXPECT_EQ(scrollValue(), 300);
}

TEST_F(VerdictCards, ACardAlreadyInViewDoesNotMove) {
    make();
    QSignalSpy scrolled(view.get(), &VerdictCardsView::scrolledToCard);
    QTest::mouseClick(view->row("dev")->header(), Qt::LeftButton);
    // The signal comes even when no scrolling is needed; only the scroll value shows that the view
    // stayed put.
    ASSERT_TRUE(scrolled.wait(3000));
    EXPECT_EQ(scrollValue(), 0);
}

TEST(VerdictCardsEmpty, AnEmptyListHasNoHeadlineAndExpandsNothing) {
    VerdictCardsView view(nvmeLikeResult(), {}, {}, [] {});
    EXPECT_EQ(view.headline()->text(), "");
    EXPECT_EQ(view.expandAllButton()->text(), "Expand all");
    // With no verdicts there is nothing to add to the set, so the button must not flip to
    // "Collapse all".
    QTest::mouseClick(view.expandAllButton(), Qt::LeftButton);
    EXPECT_TRUE(view.expandedIDs().empty());
    EXPECT_EQ(view.expandAllButton()->text(), "Expand all");
    EXPECT_EQ(view.rawMeasurementsLink()->text(), "View raw measurements");
}

TEST(VerdictCardsHeader, NamesTheVolumeAndItsLinkOrUnknownInterface) {
    BenchmarkResult result = nvmeLikeResult();
    EXPECT_EQ(screenHeaderDescriptor(result).toStdString(), "EXT4 · PCIe 4.0 ×4 (16 GT/s)");
    // Without an interface speed the header falls back to fixed words, and the file system name is
    // put in capitals.
    result.interfaceSpeed.reset();
    result.fsType = "exfat";
    EXPECT_EQ(screenHeaderDescriptor(result).toStdString(), "EXFAT · Unknown interface");
    ScreenHeader header(result);
    EXPECT_EQ(header.name()->text().toStdString(), "Samsung 990 PRO");
}

TEST(VerdictCardsHeadline, AWrappedHeadlineKeepsItsLeadingAndItsGapToTheButton) {
    const BenchmarkResult result = nvmeLikeResult();
    VerdictCardsView view(result, WorkflowVerdict::verdicts(result), {}, [] {});
    // The narrow width forces the headline to wrap; the line count is asserted before the gap
    // between lines is read.
    view.resize(360, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const ParagraphLabel* headline = view.headline();
    const std::vector<QRectF> lines = headline->lineRects(headline->width());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[1].top() - lines[0].bottom(), 2);
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. The 36 is made up of
    // 12 + 12 + 12.
    EXPECT_GE(headline->height(), headline->heightForWidth(headline->width())) << "never cut off";
    // The row's spacing, a spacer of at least 12, and the spacing again.
    EXPECT_GE(view.expandAllButton()->geometry().left() - (headline->geometry().right() + 1), 36);
}

TEST(VerdictCardsHeadline, SumsUpTheVerdictsAndCallsForDetails) {
    int detailsShown = 0;
    const BenchmarkResult result = nvmeLikeResult();
    // The callback captures the counter by reference, so the counter is declared before the view
    // and outlives it.
    VerdictCardsView view(result, WorkflowVerdict::verdicts(result), {}, [&] { ++detailsShown; });
    EXPECT_EQ(view.headline()->text(), "Well suited to all 8 workflows tested.");
    QTest::mouseClick(view.rawMeasurementsLink(), Qt::LeftButton);
    EXPECT_EQ(detailsShown, 1);
}

}  // namespace
}  // namespace plovermarch
