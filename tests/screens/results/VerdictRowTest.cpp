/*
 * Tests one verdict card and the parts inside it: header, metric block, detail lines, sources
 * button and trend badge. verdictOf and withStats supply verdicts taken from sample results, which
 * the tests then adjust one field at a time. A row does not expand itself on a click; it calls its
 * owner, and setExpanded changes its state. The sparkline tests draw into an image and inspect its
 * pixels, since clipped edges can't be seen in the widget's properties. Colours are compared with
 * the current palette, so a test that changes the appearance must set it back to light.
 */
#include <gmock/gmock.h>

#include <QLabel>
#include <QImage>
#include <QTest>
#include <cmath>

#include "screens/results/DetailDisclosure.h"
#include "screens/results/MetricBlock.h"
#include "screens/results/RevealPanel.h"
#include "screens/results/SourcesButton.h"
#include "screens/results/Sparkline.h"
#include "screens/results/SuitabilityLabel.h"
#include "screens/results/TrendIndicator.h"
#include "screens/results/VerdictRow.h"
#include "screens/results/VerdictRowHeader.h"
#include "screens/shared/OneLineLabel.h"
#include "screens/shared/PlainButton.h"
#include "screens/shared/SymbolLabel.h"
#include "shell/controls/ParagraphLabel.h"
#include "shell/theme/ApplicationPalette.h"
#include "shell/theme/Palette.h"
#include "support/SampleResults.h"

namespace plovermarch {
namespace {

// Searches the verdicts computed for the result and returns a copy, as the list itself is gone
// once the loop ends. A workflow that isn't found gives a default-constructed verdict, not a
// failure.
WorkflowVerdict verdictOf(const BenchmarkResult& result, Workflow workflow) {
    for (auto& verdict : WorkflowVerdict::verdicts(result)) {
        if (verdict.workflow == workflow) return verdict;
    }
    return {};
}

// Starts from a graded verdict, so the row has its other texts too, and changes only the number of
// stats.
WorkflowVerdict withStats(std::size_t count) {
    WorkflowVerdict verdict = verdictOf(nvmeLikeResult(), Workflow::softwareDevelopment);
    // Resizing keeps the stats already there and fills up with the sample value, or cuts off the
    // surplus. Tests that need a certain text therefore overwrite the entry.
    verdict.metricStats.resize(count, MetricStat{"12k", "IOPS"});
    return verdict;
}

TEST(VerdictRow, AnUngradedVerdictShowsADashAndOnlyItsSources) {
    const WorkflowVerdict unknown =
        verdictOf(resultWithMissingMeasurements(), Workflow::softwareDevelopment);
    // The sample must really be ungraded, or the absences checked below would prove nothing.
    ASSERT_EQ(unknown.suitability, Suitability::unknown);
    VerdictRow row(unknown, std::nullopt, false, [] {});
    EXPECT_EQ(row.header()->subtitle()->text(), "—");
    EXPECT_EQ(row.header()->suitability()->text(), "Couldn't tell");

    // With 0 as the second argument the change is complete on return, so the test can check it
    // without waiting.
    row.setExpanded(true, 0);
    EXPECT_EQ(row.header()->subtitle()->text().toStdString(),
              "node_modules, git, Docker, IDE caches — small files & metadata");
    // The single measured value stands in when there are no stat columns; a block with stats
    // returns null here.
    ASSERT_NE(row.metricBlock()->measuredValue(), nullptr);
    EXPECT_EQ(row.metricBlock()->measuredValue()->text(), "—");
    EXPECT_EQ(row.metricBlock()->citedMetric()->text(), "RANDOM 4 KIB QD1 READ LATENCY");
    EXPECT_EQ(row.detailDisclosure(), nullptr);
    EXPECT_EQ(row.basis(), nullptr);
    EXPECT_EQ(row.trendIndicator(), nullptr);
    EXPECT_NE(row.sourcesButton(), nullptr);
}

TEST(VerdictRow, OneColumnPerStatWithAHairlineBetweenEachPair) {
    for (const std::size_t count : {1u, 2u, 3u}) {
        MetricBlock block(withStats(count));
        EXPECT_EQ(block.statValues().size(), count);
        // Separators stand between columns only: 1 stat gives 0, 2 give 1 and 3 give 2.
        EXPECT_EQ(block.separatorCount(), static_cast<int>(count) - 1);
        EXPECT_EQ(block.measuredValue(), nullptr);
    }
}

TEST(VerdictRow, ADataTextIsShownAsWrittenNeverAsMarkup) {
    WorkflowVerdict verdict = withStats(1);
    verdict.reasoning = "<b>bold</b> & <a href='x'>link</a>";
    verdict.basis = "<i>basis</i>";
    VerdictRow row(verdict, std::nullopt, true, [] {});
    // The wrapping texts are laid out as plain text, whatever they hold.
    EXPECT_EQ(row.reasoning()->text(), QString::fromStdString(verdict.reasoning));
    EXPECT_EQ(row.basis()->text(), QString::fromStdString(verdict.basis));
    EXPECT_EQ(row.header()->title()->textFormat(), Qt::PlainText);
    // Goes through every label in the row, so a label added later is checked as well.
    for (auto* label : row.findChildren<QLabel*>()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
}

TEST(VerdictRow, ALongSummaryIsCutWhileTheGradeKeepsItsWords) {
    WorkflowVerdict verdict = withStats(1);
    verdict.suitability = Suitability::marginal;
    // Long enough that title, summary and grade can't all fit at a width of 420, which forces the
    // summary to give way.
    verdict.metricStats[0] = {"1234567 µs", "average latency over every one of the many passes"};
    VerdictRow row(verdict, std::nullopt, false, [] {});
    row.resize(420, row.heightForWidth(420));
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    EXPECT_THAT(row.header()->subtitle()->shownText().toStdString(), testing::EndsWith("…"));
    // The grade keeps the full width it asks for; the summary alone is shortened.
    EXPECT_EQ(row.header()->suitability()->width(), row.header()->suitability()->sizeHint().width());
    EXPECT_EQ(row.header()->suitability()->text(), "Usable, with caveats");
    // The row's spacing, a spacer of at least 12, and the spacing again.
    const QRect summary = row.header()->subtitle()->geometry();
    EXPECT_GE(row.header()->suitability()->geometry().left() - (summary.right() + 1), 36);
}

TEST(VerdictRow, TheReasoningAndTheBasisAreSetWithExtraLeading) {
    WorkflowVerdict verdict = withStats(1);
    verdict.reasoning = "A reasoning long enough to wrap onto several lines at the narrow width of this card.";
    verdict.basis = "A basis line long enough to wrap onto several lines at the narrow width of this card.";
    VerdictRow row(verdict, std::nullopt, true, [] {});
    // The gap from the bottom of one line to the top of the next is the extra leading: 2 for the
    // reasoning and 1 for the basis. At 200 wide both texts need at least two lines.
    for (const auto& [label, leading] : {std::pair{row.reasoning(), 2.0}, std::pair{row.basis(), 1.0}}) {
        const std::vector<QRectF> lines = label->lineRects(200);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_DOUBLE_EQ(lines[1].top() - lines[0].bottom(), leading);
    }
}

TEST(VerdictRow, ClickingAnywhereInTheHeaderTogglesOnce) {
    // Counts calls to the owner's callback; two clicks must give exactly two, even when the second
    // lands on the title inside the header.
    int toggles = 0;
    VerdictRow row(withStats(3), std::nullopt, false, [&] { ++toggles; });
    row.resize(860, row.heightForWidth(860));
    row.show();
    VerdictRowHeader* header = row.header();
    // The empty space between the title and the grade.
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(header->width() / 2, 5));
    EXPECT_EQ(toggles, 1);
    QTest::mouseClick(header, Qt::LeftButton, {}, header->title()->geometry().center());
    EXPECT_EQ(toggles, 2);
    // The row itself flips only when its owner says so.
    EXPECT_FALSE(row.isExpanded());
}

TEST(VerdictRow, ExpandingShowsTheDescriptionAndTurnsTheChevron) {
    VerdictRow row(withStats(2), std::nullopt, false, [] {});
    // Collapsed, the header sums up the measurement.
    EXPECT_EQ(row.header()->subtitle()->text().toStdString(), "59 µs avg latency");
    EXPECT_EQ(row.header()->chevron()->rotation(), 0);
    EXPECT_FALSE(row.body()->isVisible());
    row.setExpanded(true, 0);
    EXPECT_EQ(row.header()->chevron()->rotation(), 90);
    EXPECT_EQ(row.body()->fraction(), 1);
}

TEST(VerdictRow, KeepsItsDetailLinesOpenAcrossACollapse) {
    VerdictRow row(withStats(1), std::nullopt, true, [] {});
    // The test opens the details by a click and then collapses and expands the card, so the open
    // state has to outlive the hidden body.
    DetailDisclosure* detail = row.detailDisclosure();
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->isOpen());
    QTest::mouseClick(detail->toggle(), Qt::LeftButton);
    EXPECT_TRUE(detail->isOpen());
    row.setExpanded(false, 0);
    row.setExpanded(true, 0);
    EXPECT_TRUE(row.detailDisclosure()->isOpen());
}

TEST(DetailDisclosure, LabelsLinesByTheirMarks) {
    // A mark counts only as the very first character, and the text after it is trimmed, so "✗
    // Heavy" with its tab becomes "Heavy". The third line begins with a space, so it has no symbol
    // and is kept unchanged.
    DetailDisclosure detail({"✓ Light", "✗  Heavy\t", " ✓ indented"}, "");
    EXPECT_EQ(detail.toggle()->text(), "Details");
    ASSERT_EQ(detail.lineTexts().size(), 3u);
    EXPECT_EQ(detail.lineTexts()[1]->text(), "Heavy");
    EXPECT_EQ(detail.lineSymbols()[0]->name(), "checkmark");
    EXPECT_EQ(detail.lineSymbols()[1]->name(), "xmark");
    EXPECT_EQ(detail.lineSymbols()[2], nullptr);
    EXPECT_EQ(detail.lineTexts()[2]->text(), " ✓ indented");
    // Lines marked with a cross are drawn in a fainter colour than those marked with a tick.
    const Palette palette = Palette::current();
    EXPECT_EQ(detail.lineTexts()[1]->palette().color(QPalette::WindowText), palette.textTertiary());
    EXPECT_EQ(detail.lineTexts()[0]->palette().color(QPalette::WindowText), palette.textSecondary());
    // The second argument names the toggle; the first case above falls back to "Details".
    EXPECT_EQ(DetailDisclosure({"x"}, "Resolution support").toggle()->text(), "Resolution support");
}

TEST(TrendIndicator, ComparesTheNewestValueWithThePreviousOne) {
    // The newest value comes first: (80 - 100) / 100 is -20%. The flag says whether lower is
    // better; with false, a drop is a change for the worse.
    TrendIndicator falling({80, 100}, false);
    ASSERT_NE(falling.badgeText(), nullptr);
    EXPECT_EQ(falling.badgeText()->text(), "-20%");
    EXPECT_EQ(falling.badgeSymbol()->name(), "arrow.down");
    EXPECT_EQ(falling.badgeSymbol()->color(), Palette::red());

    TrendIndicator better({80, 100}, true);
    // Arrow and colour follow better or worse, not the sign, so a falling latency points up in
    // green while the text still reads -20%.
    EXPECT_EQ(better.badgeSymbol()->name(), "arrow.up");
    EXPECT_EQ(better.badgeSymbol()->color(), Palette::green());
    EXPECT_EQ(better.badgeText()->text(), "-20%");

    // Only the two newest values count for the badge; the line spans all of them.
    TrendIndicator three({104, 100, 50}, false);
    // (104 - 100) / 100 is +4%; the 50 plays no part in the badge.
    EXPECT_EQ(three.badgeText()->text(), "+4%");

    TrendIndicator flat({5, 5, 5}, false);
    // No change leaves out the badge but keeps the line.
    EXPECT_EQ(flat.badgeText(), nullptr);
    EXPECT_NE(flat.sparkline(), nullptr);
    // A previous value of 0 has no percentage to compare with, so no badge is shown.
    EXPECT_EQ(TrendIndicator({100, 0}, false).badgeText(), nullptr);
}

// The sparkline drawn at four device pixels per pixel on a transparent image.
QImage rendered(Sparkline& line) {
    // For a line of 56 by 16 the image is 224 by 64 device pixels. The pixel ratio is set before
    // drawing, so the widget still paints in its own coordinates.
    QImage image(line.size() * 4, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(4);
    // A new QImage holds undefined pixels; without the fill, leftover data could pass for paint.
    image.fill(Qt::transparent);
    line.render(&image);
    return image;
}

// Every device pixel whose centre lies within `radius` of `centre` is inside the image and opaque.
bool paintedWhole(const QImage& image, QPointF centre, double radius) {
    // Centre and radius come in widget coordinates and are scaled to device pixels before the
    // scan.
    const double scale = image.devicePixelRatio();
    const QPointF c = centre * scale;
    const double r = radius * scale;
    for (int y = static_cast<int>(std::floor(c.y() - r)); y <= static_cast<int>(std::ceil(c.y() + r)); ++y) {
        for (int x = static_cast<int>(std::floor(c.x() - r)); x <= static_cast<int>(std::ceil(c.x() + r)); ++x) {
            // Adding 0.5 measures from the pixel's centre; pixels of the bounding square that lie
            // outside the circle are skipped.
            if (std::hypot(x + 0.5 - c.x(), y + 0.5 - c.y()) > r) continue;
            // The bounds test must come first, as reading a pixel outside the image is invalid. A
            // dot running over the edge therefore fails too. Alpha may fall slightly below 255 to
            // allow for rounding.
            if (!image.rect().contains(x, y) || qAlpha(image.pixel(x, y)) < 250) return false;
        }
    }
    return true;
}

TEST(TrendIndicator, TheNewestDotAndTheLineCapsAreDrawnWhole) {
    // Newest lowest (dot at the bottom right) and newest highest (dot at the top right).
    for (const std::vector<double>& series : {std::vector<double>{80, 100}, std::vector<double>{100, 80}}) {
        SCOPED_TRACE(series[0]);
        TrendIndicator indicator(series, false);
        Sparkline& line = *indicator.sparkline();
        ASSERT_EQ(line.size(), QSize(56, 16));
        const QImage image = rendered(line);
        // The points run from oldest to newest, the reverse of the series, so back() is the newest
        // dot.
        const std::vector<QPointF> points = line.points();
        ASSERT_EQ(points.size(), 2u);
        // The radius is reduced by 0.3 to leave out the dot's softened rim.
        EXPECT_TRUE(paintedWhole(image, points.back(), Sparkline::dotDiameter / 2 - 0.3)) << "the dot";
        // The factor of 4 turns the point into device pixels, matching the scale used in
        // rendered().
        EXPECT_EQ(QColor(image.pixel((points.back() * 4).toPoint())).rgb(), Palette::current().textSecondary().rgb());
        EXPECT_TRUE(paintedWhole(image, points.front(), 0.45)) << "the oldest value's round cap";
        // The line still spans the frame from the oldest to the newest value.
        EXPECT_LT(points.front().x(), 2);
        EXPECT_GT(points.back().x(), 54);
        // y grows downwards and 8 is half the height of 16, so for {80, 100} the newest and lower
        // value must lie below the middle.
        EXPECT_EQ(points.back().y() > 8, series[0] < series[1]);
    }
}

TEST(TrendIndicator, IsEmptyBelowTwoValues) {
    VerdictRow row(withStats(1), WorkflowTrend{{80}, true}, true, [] {});
    row.show();
    // The indicator exists as soon as the row is given a trend, even with a single value; it is
    // merely hidden and has no line.
    ASSERT_NE(row.trendIndicator(), nullptr);
    EXPECT_FALSE(row.trendIndicator()->isVisible());
    EXPECT_EQ(row.trendIndicator()->sparkline(), nullptr);
}

TEST(VerdictRow, FollowsTheAppearance) {
    VerdictRow row(withStats(1), std::nullopt, true, [] {});
    row.show();
    EXPECT_EQ(row.reasoning()->palette().color(QPalette::WindowText),
              Palette(Appearance::light).textSecondary());
    // The appearance applies to the whole application, so the row must pick it up without being
    // rebuilt.
    ApplicationPalette::apply(Appearance::dark);
    // The application delivers its palette change through the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return row.reasoning()->palette().color(QPalette::WindowText) ==
               Palette(Appearance::dark).textSecondary();
    }));
    EXPECT_EQ(row.header()->title()->palette().color(QPalette::WindowText),
              Palette(Appearance::dark).textPrimary());
    // Runs even if a check above has failed, because those are EXPECTs; the pass through the event
    // loop then delivers the change before the next test.
    ApplicationPalette::apply(Appearance::light);
    QTest::qWait(0);
}

}  // namespace
}  // namespace plovermarch
