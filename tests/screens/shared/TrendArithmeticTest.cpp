#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "screens/results/SparklinePoints.h"
#include "screens/shared/TrendArithmetic.h"
#include "shell/theme/Palette.h"

namespace plovermarch {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(LinearFit, NeedsThreeValues) {
    EXPECT_FALSE(linearFit(std::vector<double>{}));
    EXPECT_FALSE(linearFit(std::vector<double>{1}));
    EXPECT_FALSE(linearFit(std::vector<double>{1, 2}));
}

TEST(LinearFit, FitsTheLeastSquaresLineAgainstPositions) {
    struct Case {
        std::vector<double> values;
        double slope, intercept;
    };
    const Case cases[] = {
        {{1, 2, 3}, 1, 1},
        {{5, 5, 5}, 0, 5},
        {{10, 8, 6, 4}, -2, 10},
        {{0, 2, 1, 3}, 0.8, 0.3},
    };
    for (const auto& c : cases) {
        const auto fit = linearFit(c.values);
        ASSERT_TRUE(fit);
        EXPECT_NEAR(fit->slope, c.slope, 1e-12);
        EXPECT_NEAR(fit->intercept, c.intercept, 1e-12);
    }
    const auto withNaN = linearFit(std::vector<double>{1, nan, 3});
    ASSERT_TRUE(withNaN);
    EXPECT_TRUE(std::isnan(withNaN->slope));
    EXPECT_TRUE(std::isnan(withNaN->intercept));
}

TEST(TrendDirection, IsStableBelowFourPercentOfTheMean) {
    using D = TrendDirection;
    struct Case {
        const char* why;
        std::vector<double> values;
        double slope;
        D higherBetter, lowerBetter;
    };
    const Case cases[] = {
        {"one value", {100}, 50, D::stable, D::stable},
        {"zero mean", {-5, 5}, 10, D::stable, D::stable},
        {"4/102, just below 4 %", {100, 102, 104}, 2, D::stable, D::stable},
        {"6/103", {100, 103, 106}, 3, D::improving, D::degrading},
        {"falling 6/103", {106, 103, 100}, -3, D::degrading, D::improving},
        {"exactly 4 % counts", {50, 50}, 2, D::improving, D::degrading},
        {"negative mean: its size", {-100, -94}, 6, D::improving, D::degrading},
        {"NaN slope", {1, 2, 3}, nan, D::stable, D::stable},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trendDirection(c.values, false, c.slope), c.higherBetter) << c.why;
        EXPECT_EQ(trendDirection(c.values, true, c.slope), c.lowerBetter) << c.why;
    }
}

TEST(TrendDirection, OfASeriesIsStableWithoutAFit) {
    EXPECT_EQ(seriesDirection(std::vector<double>{100, 200}, false), TrendDirection::stable);
    EXPECT_EQ(seriesDirection(std::vector<double>{100, 103, 106}, false),
              TrendDirection::improving);
    EXPECT_EQ(seriesDirection(std::vector<double>{100, 103, 106}, true), TrendDirection::degrading);
}

TEST(DeltaBadge, ShowsChangesOfFourPercentAndMoreAsBetterOrWorse) {
    struct Case {
        double current, previous;
        bool lowerIsBetter;
        std::optional<std::string> symbol;
        std::string text;
    };
    const Case cases[] = {
        {104, 100, false, "arrow.up", "+4%"},
        {103.9, 100, false, std::nullopt, ""},
        {96, 100, false, "arrow.down", "-4%"},
        {96.1, 100, false, std::nullopt, ""},
        {90, 100, false, "arrow.down", "-10%"},
        {90, 100, true, "arrow.up", "-10%"},
        {110, 100, true, "arrow.down", "+10%"},
        {100, 50, false, "arrow.up", "+100%"},
        {1000, 0, false, std::nullopt, ""},
        {1000, -5, false, std::nullopt, ""},
        {1000, nan, false, std::nullopt, ""},
        {nan, 100, false, std::nullopt, ""},
        {80, 100, false, "arrow.down", "-20%"},
        {80, 100, true, "arrow.up", "-20%"},
        {102.5, 98.5, false, "arrow.up", "+4%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " vs " << c.previous);
        const auto badge = deltaBadge(c.current, c.previous, c.lowerIsBetter);
        ASSERT_EQ(badge.has_value(), c.symbol.has_value());
        if (!badge) continue;
        EXPECT_EQ(badge->symbol, *c.symbol);
        EXPECT_EQ(badge->color, *c.symbol == "arrow.up" ? Palette::green() : Palette::red());
        EXPECT_EQ(badge->text, c.text);
    }
}

TEST(SparklinePoints, SpanTheAreaLargestAtTheTop) {
    EXPECT_TRUE(sparklinePoints(std::vector<double>{}, 56, 16).empty());
    EXPECT_TRUE(sparklinePoints(std::vector<double>{5}, 56, 16).empty());
    EXPECT_THAT(sparklinePoints(std::vector<double>{100, 80}, 56, 16),
                testing::ElementsAre(QPointF(0, 0), QPointF(56, 16)));
    EXPECT_THAT(sparklinePoints(std::vector<double>{5, 5, 5}, 56, 16),
                testing::ElementsAre(QPointF(0, 8), QPointF(28, 8), QPointF(56, 8)));
    EXPECT_THAT(sparklinePoints(std::vector<double>{50, 100, 104}, 56, 16),
                testing::ElementsAre(QPointF(0, 16), QPointF(28, 16 - 50.0 / 54 * 16),
                                     QPointF(56, 0)));
}

}  // namespace
}  // namespace plovermarch
