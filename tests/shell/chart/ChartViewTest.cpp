#include <gtest/gtest.h>

#include <QTest>

#include "shell/chart/ChartRenderer.h"
#include "shell/chart/ChartView.h"
#include "shell/theme/Fonts.h"

namespace plovermarch {
namespace {

Chart lineFromZeroToTen() {
    Chart chart;
    chart.x.domain = ChartDomain{0, 10};
    chart.y.domain = ChartDomain{0, 100};
    chart.x.labelFont = chart.y.labelFont = Fonts::monospacedDigits(11);
    chart.marks.push_back(ChartLineMark{{{0, 10}, {10, 90}}, Qt::blue, 2, {}});
    return chart;
}

TEST(ChartView, ReportsTheDataXUnderThePointerAndNoneOnceItLeavesThePlot) {
    ChartView view;
    view.setChart(lineFromZeroToTen());
    view.resize(400, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    std::vector<std::optional<double>> reported;
    view.setHoverHandler([&](std::optional<double> x) { reported.push_back(x); });

    const ChartLayout layout = view.layout();
    const QPoint atSeven(static_cast<int>(layout.x.map(7)), static_cast<int>(layout.plot.center().y()));
    QTest::mouseMove(&view, atSeven);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reported.empty(); }));
    ASSERT_TRUE(reported.back());
    EXPECT_NEAR(*reported.back(), 7, 0.1);

    QTest::mouseMove(&view, QPoint(static_cast<int>(layout.plot.right()) + 2, 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reported.size() >= 2; }));
    EXPECT_FALSE(reported.back()) << "outside the plot";
}

TEST(ChartRenderer, AnnotationsStandAtTheirRuleAndCanBeKeptInsideThePlot) {
    Chart chart = lineFromZeroToTen();
    ChartAnnotation box;
    box.customSize = QSizeF(60, 20);
    box.drawCustom = [](QPainter&, const QRectF&) {};
    const ChartLayout layout = ChartRenderer::layOut(chart, QRectF(0, 0, 400, 200));

    box.position = ChartAnnotation::Position::top;
    box.alignment = ChartAnnotation::Alignment::leading;
    ChartRuleMark rule{ChartRuleMark::Orientation::vertical, 5, Qt::black, 1, {}, box};
    QRectF r = ChartRenderer::annotationRect(rule, layout);
    EXPECT_DOUBLE_EQ(r.left(), layout.x.map(5));
    EXPECT_DOUBLE_EQ(r.bottom(), layout.plot.top()) << "above the plot";

    rule.value = 10;
    rule.annotation->alignment = ChartAnnotation::Alignment::center;
    rule.annotation->keepInsidePlot = true;
    r = ChartRenderer::annotationRect(rule, layout);
    EXPECT_DOUBLE_EQ(r.right(), layout.plot.right()) << "shifted back inside";

    ChartRuleMark plateau{ChartRuleMark::Orientation::horizontal, 50, Qt::black, 1, {}, box};
    plateau.annotation->position = ChartAnnotation::Position::topLeading;
    r = ChartRenderer::annotationRect(plateau, layout);
    EXPECT_DOUBLE_EQ(r.left(), layout.plot.left());
    EXPECT_DOUBLE_EQ(r.bottom(), layout.y.map(50));
}

TEST(ChartRenderer, AReservedBandAboveThePlotKeepsItStillWhenAnAnnotationAppears) {
    Chart chart = lineFromZeroToTen();
    chart.reservedSpaceAbove = 30;
    const QRectF bounds(0, 0, 400, 200);
    const QRectF plot = ChartRenderer::layOut(chart, bounds).plot;
    EXPECT_DOUBLE_EQ(plot.top(), 30);

    ChartAnnotation box;
    box.customSize = QSizeF(60, 30);
    box.drawCustom = [](QPainter&, const QRectF&) {};
    chart.marks.push_back(ChartRuleMark{ChartRuleMark::Orientation::vertical, 5, Qt::black, 1, {}, box});
    const ChartLayout shown = ChartRenderer::layOut(chart, bounds);
    EXPECT_EQ(shown.plot, plot);
    const auto& rule = std::get<ChartRuleMark>(chart.marks.back());
    EXPECT_FALSE(ChartRenderer::annotationRect(rule, shown).intersects(shown.plot)) << "nothing covered";
}

TEST(ChartRenderer, DefaultLabelsShowAsManyDecimalsAsTheStepNeeds) {
    const ChartAxis axis;
    EXPECT_EQ(ChartRenderer::axisLabel(axis, 1500, {0, 500, 1000, 1500}), QString("1500"));
    EXPECT_EQ(ChartRenderer::axisLabel(axis, 0.4, {0, 0.2, 0.4}), QString("0.4"));
    EXPECT_EQ(ChartRenderer::axisLabel(axis, 0.05, {0, 0.05, 0.1}), QString("0.05"));
    ChartAxis custom;
    custom.label = [](double v) { return v < 0 ? std::nullopt : std::optional<QString>("run"); };
    EXPECT_EQ(ChartRenderer::axisLabel(custom, -1, {}), std::nullopt);
}

}  // namespace
}  // namespace plovermarch
