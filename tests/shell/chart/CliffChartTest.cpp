#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "shell/chart/CliffChart.h"

namespace plovermarch {
namespace {

std::vector<SegmentSample> samples(const std::vector<double>& throughputs) {
    std::vector<SegmentSample> segments;
    for (std::size_t i = 0; i < throughputs.size(); ++i) {
        segments.push_back({static_cast<std::int64_t>(i), throughputs[i], 100, 0, 0});
    }
    return segments;
}

std::vector<SegmentSample> tenSamples() { return samples({900, 910, 905, 920, 915, 900, 890, 905, 910, 900}); }

template <typename Mark>
std::vector<const Mark*> marksOf(const Chart& chart) {
    std::vector<const Mark*> found;
    for (const ChartMark& mark : chart.marks) {
        if (const auto* m = std::get_if<Mark>(&mark)) {
            found.push_back(m);
        }
    }
    return found;
}

std::vector<const ChartRuleMark*> rulesOf(const Chart& chart, ChartRuleMark::Orientation orientation) {
    std::vector<const ChartRuleMark*> found;
    for (const ChartRuleMark* rule : marksOf<ChartRuleMark>(chart)) {
        if (rule->orientation == orientation) {
            found.push_back(rule);
        }
    }
    return found;
}

TEST(CliffChart, YDomainRunsFromZeroToATenthAboveTheFastestButAtLeastOne) {
    const struct {
        std::vector<double> throughputs;
        double upper;
    } cases[] = {{{}, 1.1}, {{0}, 1.0}, {{0.5}, 1.0}, {{2000, 1500}, 2000 * 1.1}, {{10, 40, 20}, 44}};
    for (const auto& c : cases) {
        EXPECT_EQ(CliffChart::yDomain(samples(c.throughputs)), (ChartDomain{0, c.upper})) << c.upper;
    }
}

TEST(CliffChart, LabelsCutTheirNumbersTowardsZero) {
    EXPECT_EQ(CliffChart::plateauLabel(987.6), QStringLiteral("plateau ≈ 987 MB/s"));
    EXPECT_EQ(CliffChart::cliffLabel(0.456), QStringLiteral("cliff \u221245%"));
    EXPECT_EQ(CliffChart::cliffLabel(std::nullopt), QStringLiteral("cliff \u22120%"));
}

TEST(CliffChart, WithoutAnalysisDrawsTheAreaAndTheLineOnly) {
    const Chart chart = CliffChart::chart(tenSamples(), std::nullopt, Palette::blue(), Palette(Appearance::light));
    ASSERT_EQ(chart.marks.size(), 2u);
    const auto* area = std::get_if<ChartAreaMark>(&chart.marks[0]);
    const auto* line = std::get_if<ChartLineMark>(&chart.marks[1]);
    ASSERT_TRUE(area && line);
    EXPECT_EQ(area->points, line->points);
    EXPECT_EQ(line->points.size(), 10u);
    EXPECT_EQ(line->color, Palette::blue());
    EXPECT_DOUBLE_EQ(line->width, 2);
    EXPECT_NEAR(area->topColor.alphaF(), 0.25, 0.01);
    EXPECT_NEAR(area->bottomColor.alphaF(), 0.03, 0.01);
    EXPECT_EQ(chart.plotBackground, Palette(Appearance::light).surface());
    EXPECT_EQ(chart.x.title, "Segment");
    EXPECT_EQ(chart.y.title, "MB/s");
}

TEST(CliffChart, PlateauRuleIsDashedAndLabelledOnlyAboveZero) {
    CurveAnalysis analysis;
    analysis.plateauMBps = 987.6;
    const Palette palette(Appearance::dark);
    const Chart chart = CliffChart::chart(tenSamples(), analysis, Qt::red, palette);
    const auto rules = rulesOf(chart, ChartRuleMark::Orientation::horizontal);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_DOUBLE_EQ(rules[0]->value, 987.6);
    EXPECT_EQ(rules[0]->dashes, (QVector<qreal>{4, 4}));
    EXPECT_EQ(rules[0]->color, palette.textSecondary());
    ASSERT_TRUE(rules[0]->annotation);
    EXPECT_EQ(rules[0]->annotation->text, QStringLiteral("plateau ≈ 987 MB/s"));

    analysis.plateauMBps = 0;
    EXPECT_TRUE(rulesOf(CliffChart::chart(tenSamples(), analysis, Qt::red, palette),
                        ChartRuleMark::Orientation::horizontal)
                    .empty());
}

struct CliffCase {
    bool detected;
    std::optional<std::int64_t> index;
    std::optional<double> drop;
    std::optional<QString> label;  // none: no cliff rule
};

class CliffChartCliff : public testing::TestWithParam<CliffCase> {};

TEST_P(CliffChartCliff, DrawsTheOrangeRuleOnlyForADetectedCliffWithAnIndex) {
    const CliffCase c = GetParam();
    CurveAnalysis analysis;
    analysis.cliffDetected = c.detected;
    analysis.cliffIndex = c.index;
    analysis.cliffDropFraction = c.drop;
    const Palette palette(Appearance::light);
    const Chart chart = CliffChart::chart(samples(std::vector<double>(20, 500)), analysis, Qt::blue, palette);
    const auto rules = rulesOf(chart, ChartRuleMark::Orientation::vertical);
    if (!c.label) {
        EXPECT_TRUE(rules.empty());
        return;
    }
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_DOUBLE_EQ(rules[0]->value, static_cast<double>(*c.index));
    EXPECT_EQ(rules[0]->color, palette.standardOrange());
    EXPECT_DOUBLE_EQ(rules[0]->width, 1.5);
    EXPECT_EQ(rules[0]->dashes, (QVector<qreal>{3, 3}));
    EXPECT_EQ(rules[0]->annotation->text, *c.label);
}

INSTANTIATE_TEST_SUITE_P(Analyses, CliffChartCliff,
                         testing::Values(CliffCase{true, 12, 0.456, QStringLiteral("cliff \u221245%")},
                                         CliffCase{true, 12, std::nullopt, QStringLiteral("cliff \u22120%")},
                                         CliffCase{true, std::nullopt, 0.5, std::nullopt},
                                         CliffCase{false, 12, 0.5, std::nullopt}));

TEST(CliffChart, RepeatedStallIndicesDrawOneDotAndUnknownIndicesNone) {
    CurveAnalysis analysis;
    analysis.stallIndices = {3, 3, 7, 42};
    const Palette palette(Appearance::light);
    const Chart chart = CliffChart::chart(tenSamples(), analysis, Qt::blue, palette);
    const auto dots = marksOf<ChartPointMark>(chart);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0]->points, (std::vector<ChartPoint>{{3, 920}, {7, 905}}));
    EXPECT_EQ(dots[0]->color, palette.standardRed());
    EXPECT_DOUBLE_EQ(dots[0]->symbolSize, 60);
}

// The chart rendered at 600 x 220 in the light palette.
struct Rendered {
    QImage image;
    ChartLayout layout;
};

Rendered render(CliffChart& chart) {
    chart.resize(600, 220);
    QImage image(chart.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    chart.render(&image);
    return {image, chart.layout()};
}

bool near(QColor a, QColor b, int tolerance = 24) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST(CliffChartPixels, CliffRuleAndStallDotsAppearWhereTheModelPutsThem) {
    CurveAnalysis analysis;
    analysis.cliffDetected = true;
    analysis.cliffIndex = 12;
    analysis.cliffDropFraction = 0.456;
    analysis.stallIndices = {5};
    std::vector<double> curve(30, 1000);
    curve[5] = 300;
    CliffChart chart(samples(curve), analysis, Palette::blue());
    const Rendered r = render(chart);
    const Palette palette = Palette::current();

    const int cliffX = static_cast<int>(r.layout.x.map(12));
    int orange = 0;
    for (int y = static_cast<int>(r.layout.plot.top()); y < r.layout.plot.bottom(); ++y) {
        bool found = false;
        for (int x = cliffX - 1; x <= cliffX + 1; ++x) {
            found = found || near(r.image.pixelColor(x, y), palette.standardOrange(), 40);
        }
        orange += found ? 1 : 0;
    }
    EXPECT_GT(orange, r.layout.plot.height() / 4) << "dashed orange rule at segment 12";

    const QPoint stall(static_cast<int>(std::lround(r.layout.x.map(5))),
                       static_cast<int>(std::lround(r.layout.y.map(300))));
    EXPECT_TRUE(near(r.image.pixelColor(stall), palette.standardRed())) << r.image.pixelColor(stall).name().toStdString();
}

TEST(CliffChartPixels, ASingleSegmentOfZeroLiesOnTheBottomOfAOneMBpsAxis) {
    CliffChart chart(samples({0}), std::nullopt, Palette::blue());
    const Rendered r = render(chart);
    EXPECT_EQ(r.layout.y.domain(), (ChartDomain{0, 1}));
    // The curve's blue lies on the plot's bottom edge, nowhere above it.
    const int x = static_cast<int>(r.layout.x.map(0));
    const auto blueish = [&](int y) {
        for (int column = x - 1; column <= x + 1; ++column) {
            const QColor c = r.image.pixelColor(column, y);
            if (c.blue() > c.red() + 60) {
                return true;
            }
        }
        return false;
    };
    const int bottom = static_cast<int>(r.layout.plot.bottom());
    EXPECT_TRUE(blueish(bottom - 1) || blueish(bottom));
    EXPECT_FALSE(blueish(bottom - 4));
}

TEST(CliffChartPixels, NoSamplesShowsOnlyThePlaceholderOnTheSurface) {
    CliffChart chart({}, std::nullopt, Palette::blue());
    EXPECT_TRUE(chart.showsPlaceholder());
    EXPECT_GE(chart.minimumHeight(), 180);
    const Rendered r = render(chart);
    const QColor surface = Palette::current().surface();
    int text = 0;
    for (int y = 0; y < r.image.height(); ++y) {
        for (int x = 0; x < r.image.width(); ++x) {
            const bool isSurface = r.image.pixelColor(x, y) == surface;
            const bool central = std::abs(x - 300) < 70 && std::abs(y - 110) < 12;
            if (!isSurface) {
                ASSERT_TRUE(central) << "only the centred text differs from the surface, not " << x << "," << y;
                ++text;
            }
        }
    }
    EXPECT_GT(text, 50) << "\"No samples yet\" is drawn";
}

}  // namespace
}  // namespace plovermarch
