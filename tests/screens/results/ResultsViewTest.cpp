/*
 * Exercises the results screen as a whole: which tabs its picker offers, how a picker click or a
 * link inside a page changes the tab, and when the durability banner appears. The view takes the
 * shown result and a history, and the history decides whether Trend is offered. Switching tabs
 * replaces the page, so the tests ask for view.page() again after each switch instead of keeping
 * the old pointer.
 */
#include <gmock/gmock.h>

#include <QGraphicsEffect>
#include <QLabel>
#include <QTest>

#include "screens/results/DurabilityBanner.h"
#include "screens/results/ResultsView.h"
#include "screens/results/VerdictCardsView.h"
#include "screens/shared/PlainButton.h"
#include "shell/controls/AccentSegmentedPicker.h"
#include "shell/controls/ToolbarButton.h"
#include "support/SampleResults.h"

namespace plovermarch {
namespace {

using ::testing::ElementsAre;

// Collects the option titles in picker order, so a test can compare the whole row at once.
std::vector<QString> pickerTitles(const ResultsView& view) {
    std::vector<QString> titles;
    for (const auto& option : view.tabPicker()->options()) titles.push_back(option.title);
    return titles;
}

TEST(ResultsView, OffersTrendOnlyWithTwoComparableRuns) {
    const BenchmarkResult shown = nvmeLikeResult();
    ResultsView alone(shown, {});
    EXPECT_THAT(pickerTitles(alone), ElementsAre("Verdicts", "Details"));
    // The history holds two runs here, but the second has another run mode and does not count as
    // comparable. That leaves one run, too few for Trend.
    BenchmarkResult full = nvmeLikeResult(2);
    full.runMode = "Full";
    ResultsView incomparable(shown, {shown, full});
    EXPECT_THAT(pickerTitles(incomparable), ElementsAre("Verdicts", "Details"));
    ResultsView compared(shown, {shown, nvmeLikeResult(3)});
    EXPECT_THAT(pickerTitles(compared), ElementsAre("Verdicts", "Details", "Trend"));
    EXPECT_EQ(compared.tabPicker()->toolTip(),
              "Switch between verdicts, raw measurements, and trend");
}

TEST(ResultsView, StartsOnVerdictsAndFollowsThePicker) {
    ResultsView view(nvmeLikeResult(), {nvmeLikeResult(), nvmeLikeResult(3)});
    EXPECT_EQ(view.tab(), ResultsTab::verdicts);
    EXPECT_NE(qobject_cast<VerdictCardsView*>(view.page()), nullptr);
    // The toolbar group belongs to the screen and stays hidden until the window shows it.
    ASSERT_NE(view.toolbarItems(), nullptr);
    EXPECT_EQ(view.toolbarItems()->parent(), &view);

    const auto buttons = view.tabPicker()->buttons();
    // The size check guards the indexing below: position 2 is Trend and position 0 is Verdicts.
    ASSERT_EQ(buttons.size(), 3u);
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    EXPECT_EQ(view.tab(), ResultsTab::trend);
    EXPECT_EQ(qobject_cast<VerdictCardsView*>(view.page()), nullptr);
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    EXPECT_EQ(view.tab(), ResultsTab::verdicts);
    // Back on Verdicts, a new cards screen starts with every card collapsed.
    auto* cards = qobject_cast<VerdictCardsView*>(view.page());
    ASSERT_NE(cards, nullptr);
    EXPECT_TRUE(cards->expandedIDs().empty());
}

TEST(ResultsView, RawMeasurementsLinkFadesInTheDetailsTab) {
    ResultsView view(nvmeLikeResult(), {});
    view.resize(900, 750);
    view.show();
    auto* cards = qobject_cast<VerdictCardsView*>(view.page());
    ASSERT_NE(cards, nullptr);
    QTest::mouseClick(cards->rawMeasurementsLink(), Qt::LeftButton);
    EXPECT_EQ(view.tab(), ResultsTab::details);
    // The link sits in the page, not in the picker, so the picker's own selection must be seen to
    // follow the tab.
    EXPECT_EQ(view.tabPicker()->selection().value<ResultsTab>(), ResultsTab::details);
    ASSERT_NE(view.page()->graphicsEffect(), nullptr);
    // The effect is there only while the page fades in. The page must drop it within two seconds
    // of the switch.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.page()->graphicsEffect() == nullptr; }, 2000));
}

TEST(ResultsView, ShowsTheDurabilityBannerForAnyNote) {
    BenchmarkResult result = nvmeLikeResult();
    // The temporary view lives until the end of this statement, long enough for the null
    // comparison.
    EXPECT_EQ(ResultsView(result, {}).durabilityBanner(), nullptr);
    // Setting the note is what brings up the banner; the view above, built before it was set, has
    // none.
    result.durabilityNote = "";
    ResultsView noted(result, {});
    auto* banner = dynamic_cast<DurabilityBanner*>(noted.durabilityBanner());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->sentence()->text(),
              "Durability: relaxed — this volume doesn't support full sync (network volume); "
              "write timings may be optimistic.");
}

}  // namespace
}  // namespace plovermarch
