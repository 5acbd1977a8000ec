#include <gmock/gmock.h>

#include <QLabel>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <cstdlib>

#include "screens/shared/SymbolLabel.h"
#include "screens/trend/TrendLineChart.h"
#include "shell/chart/ChartView.h"
#include "shell/theme/ApplicationPalette.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {
namespace {

using namespace std::chrono;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// 12:00 UTC on 1 March 2025 plus the offsets.
Timestamp at(minutes offset) { return sys_days{2025y / March / 1} + 12h + offset; }

TrendSeries seriesOf(std::vector<double> values, bool lowerIsBetter = false,
                     TrendSeries::Unit unit = TrendSeries::Unit::raw, hours spacing = 24h) {
    TrendSeries series{"dev", "Software Development", "Random 4 KiB QD1 read latency + IOPS · lower is better",
                       {}, lowerIsBetter, unit};
    for (std::size_t i = 0; i < values.size(); ++i) {
        series.points.push_back({at(spacing * static_cast<int>(i)), values[i]});
    }
    return series;
}

TrendSeries seriesAt(std::vector<Timestamp> dates) {
    TrendSeries series = seriesOf({});
    for (const auto& date : dates) series.points.push_back({date, 100});
    return series;
}

template <typename Mark>
std::vector<const Mark*> marksOf(const Chart& chart) {
    std::vector<const Mark*> found;
    for (const ChartMark& mark : chart.marks) {
        if (const auto* m = std::get_if<Mark>(&mark)) found.push_back(m);
    }
    return found;
}

bool inTestTimeZone() {
    const char* zone = std::getenv("TZ");
    return zone != nullptr && std::string(zone) == "America/St_Johns";
}

const Palette light(Appearance::light);
const QLocale usEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);
// English clocks set the day period off with a narrow no-break space.
std::string en(const std::string& time) {
    std::string text = time;
    for (const char* period : {" AM", " PM"}) {
        if (const auto at = text.find(period); at != std::string::npos) text.replace(at, 1, "\u202F");
    }
    return text;
}

TEST(TrendLineChart, FitBadgeAndFitLineOnlyFromThreePoints) {
    const struct {
        std::vector<double> values;
        bool lowerIsBetter;
        std::optional<TrendDirection> direction;  // none: no fit, no badge
        std::vector<ChartPoint> fitLine;
    } cases[] = {
        {{100, 200}, false, std::nullopt, {}},
        {{100, 110, 120}, false, TrendDirection::improving, {{0, 100}, {2, 120}}},
        {{100, 110, 120}, true, TrendDirection::degrading, {{0, 100}, {2, 120}}},
        {{50, 50, 50}, false, TrendDirection::stable, {{0, 50}, {2, 50}}},
        {{100, 102, 104}, false, TrendDirection::stable, {{0, 100}, {2, 104}}},
    };
    for (const auto& c : cases) {
        const TrendSeries series = seriesOf(c.values, c.lowerIsBetter);
        EXPECT_EQ(TrendLineChart::fit(series).has_value(), c.direction.has_value());
        EXPECT_EQ(TrendLineChart::direction(series), c.direction.value_or(TrendDirection::stable));
        const auto fitLine = TrendLineChart::regressionPoints(series);
        ASSERT_EQ(fitLine.size(), c.fitLine.size());
        for (std::size_t i = 0; i < fitLine.size(); ++i) {
            EXPECT_DOUBLE_EQ(fitLine[i].x, c.fitLine[i].x);
            EXPECT_NEAR(fitLine[i].y, c.fitLine[i].y, 1e-9);
        }

        TrendLineChart view(series, TrendLineChart::workflowHeight);
        ASSERT_EQ(view.badgeLabel() != nullptr, c.direction.has_value());
        const auto lines = marksOf<ChartLineMark>(view.chartView()->chart());
        ASSERT_EQ(lines.size(), c.direction ? 2u : 1u);
        EXPECT_EQ(lines[0]->points.size(), c.values.size());
        EXPECT_EQ(marksOf<ChartPointMark>(view.chartView()->chart())[0]->points.size(), c.values.size());
        if (!c.direction) continue;
        const DirectionBadgeStyle style = TrendLineChart::badgeStyle(*c.direction, Palette::current());
        EXPECT_EQ(view.badgeLabel()->text().toStdString(), style.label);
        EXPECT_EQ(view.badgeSymbol()->name(), style.symbol);
        EXPECT_EQ(view.badgeSymbol()->color(), style.color);
        EXPECT_EQ(lines[1]->color, style.color);
        EXPECT_EQ(lines[1]->dashes, (QVector<qreal>{4, 3}));
        EXPECT_DOUBLE_EQ(lines[1]->width, 1.2);
    }
}

TEST(TrendLineChart, BadgeWordsSymbolsAndColours) {
    const struct {
        TrendDirection direction;
        const char* label;
        const char* symbol;
        QColor color;
    } cases[] = {
        {TrendDirection::improving, "Improving", "arrow.up.right", Palette::green()},
        {TrendDirection::degrading, "Degrading", "arrow.down.right", Palette::red()},
        {TrendDirection::stable, "Stable", "arrow.right", light.textTertiary()},
    };
    for (const auto& c : cases) {
        const DirectionBadgeStyle style = TrendLineChart::badgeStyle(c.direction, light);
        EXPECT_EQ(style.label, c.label);
        EXPECT_EQ(style.symbol, c.symbol);
        EXPECT_EQ(style.color, c.color);
    }
}

TEST(TrendLineChart, XAxisMarks) {
    const struct {
        std::size_t points;
        std::vector<int> marks;
    } cases[] = {
        {0, {}},
        {2, {0, 1}},
        {4, {0, 1, 2, 3}},
        {5, {0, 1, 2, 3, 4}},
        {7, {0, 2, 4, 6}},
        {8, {0, 2, 4, 6, 7}},
        {24, {0, 7, 14, 21, 23}},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(TrendLineChart::xAxisValues(c.points), ElementsAreArray(c.marks)) << c.points;
    }
    const Chart chart = TrendLineChart::chart(seriesOf(std::vector<double>(8, 5)), std::nullopt, light, Qt::red, usEnglish);
    EXPECT_THAT(*chart.x.values, ElementsAre(0, 2, 4, 6, 7));
}

TEST(TrendLineChart, DateLabelsShowTimesWithinOneLocalDayAndMonthAndDayAcrossDays) {
    if (!inTestTimeZone()) GTEST_SKIP() << "needs TZ=America/St_Johns, as ctest sets it";
    // St. John's is 3:30 behind UTC in March before the 9th: 12:00 UTC is 8:30 AM there.
    using Labels = std::vector<std::optional<std::string>>;  // at indices -1 … n
    const struct {
        const char* name;
        std::vector<Timestamp> dates;
        Labels english;
        Labels german;
    } cases[] = {
        {"one local day", {at(-8h - 29min), at(0h), at(15h + 29min)},
         {std::nullopt, en("12:01 AM"), en("8:30 AM"), en("11:59 PM"), std::nullopt},
         {std::nullopt, "00:01", "08:30", "23:59", std::nullopt}},
        // 02:00 and 05:00 UTC on the 2nd: 10:30 PM on the 1st and 1:30 AM on the 2nd there.
        {"one UTC day but two local ones", {at(14h), at(17h)}, {std::nullopt, "Mar 1", "Mar 2", std::nullopt},
         {std::nullopt, "1. März", "2. März", std::nullopt}},
        {"UTC midnight, same local day", {at(-2h), at(13h)}, {std::nullopt, en("6:30 AM"), en("9:30 PM"), std::nullopt},
         {std::nullopt, "06:30", "21:30", std::nullopt}},
        {"across days, same-day runs too", {at(0h), at(1h), at(24h * 3)},
         {std::nullopt, "Mar 1", "Mar 1", "Mar 4", std::nullopt},
         {std::nullopt, "1. März", "1. März", "4. März", std::nullopt}},
        {"midnight and noon", {at(-8h - 30min), at(3h + 30min)},
         {std::nullopt, en("12:00 AM"), en("12:00 PM"), std::nullopt}, {std::nullopt, "00:00", "12:00", std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TrendSeries series = seriesAt(c.dates);
        for (const auto& [locale, expected] : {std::pair{usEnglish, c.english}, std::pair{german, c.german}}) {
            Labels labels;
            for (int i = -1; i <= static_cast<int>(c.dates.size()); ++i) {
                labels.push_back(TrendLineChart::axisDateLabel(series, i, locale));
            }
            EXPECT_EQ(labels, expected) << locale.name().toStdString();
        }
    }
    EXPECT_FALSE(TrendLineChart::spansSeveralDays(seriesAt({})));
}

TEST(TrendLineChart, ValueTexts) {
    const struct {
        TrendSeries::Unit unit;
        double value;
        const char* text;
    } cases[] = {
        {TrendSeries::Unit::raw, 4.567, "4.57"},     {TrendSeries::Unit::raw, 9.994, "9.99"},
        {TrendSeries::Unit::raw, -12.5, "-12.50"},   {TrendSeries::Unit::raw, 10, "10"},
        {TrendSeries::Unit::raw, 85.3, "85"},        {TrendSeries::Unit::raw, 850.4, "850"},
        {TrendSeries::Unit::raw, 12345.6, "12346"},  {TrendSeries::Unit::throughputMBps, 950, "950 MB/s"},
        {TrendSeries::Unit::throughputMBps, 999.6, "1000 MB/s"},
        {TrendSeries::Unit::throughputMBps, 1534, "1.53 GB/s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrendLineChart::formatValue(c.unit, c.value), c.text) << c.value;
    }
}

TEST(TrendLineChart, ASelectionOutsideThePointsDrawsNoRuleAndNoReadout) {
    const TrendSeries series = seriesOf({100, 110, 120});
    for (const std::optional<int> selected : {std::optional<int>(), std::optional(-1), std::optional(3),
                                              std::optional(1000)}) {
        EXPECT_TRUE(marksOf<ChartRuleMark>(TrendLineChart::chart(series, selected, light, Qt::red, usEnglish)).empty());
    }
    const Chart chart = TrendLineChart::chart(series, 2, light, Qt::red, usEnglish);
    const auto rules = marksOf<ChartRuleMark>(chart);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_DOUBLE_EQ(rules[0]->value, 2);
    EXPECT_EQ(rules[0]->color, light.hairline());
    ASSERT_TRUE(rules[0]->annotation);
    EXPECT_TRUE(rules[0]->annotation->keepInsidePlot);
}

TEST(TrendLineChart, ReadoutShowsTheValueAndItsLocalDateAndTime) {
    if (!inTestTimeZone()) GTEST_SKIP() << "needs TZ=America/St_Johns, as ctest sets it";
    const TrendSeries series = seriesOf({950, 1534}, false, TrendSeries::Unit::throughputMBps);
    EXPECT_EQ(TrendLineChart::readoutLines(series, series.points[1], usEnglish),
              (std::pair<std::string, std::string>{"1.53 GB/s", en("Mar 2, 8:30 AM")}));
    EXPECT_EQ(TrendLineChart::readoutLines(series, series.points[1], german).second, "2. März, 08:30");
}

TEST(TrendLineChart, TheReadoutStandsAboveThePlotAndCoversNothing) {
    TrendLineChart view(seriesOf({100, 120}), TrendLineChart::workflowHeight);
    view.resize(420, view.sizeHint().height());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ChartView* chart = view.chartView();
    const ChartLayout unselected = chart->layout();
    // The newest, highest run: its point touches the top of the plot.
    view.setSelected(1);
    const ChartLayout selected = chart->layout();
    EXPECT_EQ(selected.plot, unselected.plot) << "nothing moves";
    const auto rules = marksOf<ChartRuleMark>(chart->chart());
    ASSERT_EQ(rules.size(), 1u);
    const QRectF readout = ChartRenderer::annotationRect(*rules[0], selected);
    EXPECT_GE(readout.top(), 0);
    EXPECT_LE(readout.bottom(), selected.plot.top());
    const QImage image = chart->grab().toImage();
    // Beside the selection's rule, which is drawn over the point.
    const QPoint newest = QPointF(selected.x.map(1) - 2, selected.y.map(120)).toPoint();
    EXPECT_EQ(QColor(image.pixel(newest)).rgb(), ThemeManager::shared().accentColor().rgb()) << "the point shows";
    const QPoint inReadout = readout.center().toPoint();
    EXPECT_NE(QColor(image.pixel(inReadout)).rgb(), light.surface().rgb()) << "the readout is drawn";
}

TEST(TrendLineChart, DatesFollowTheWidgetsLocale) {
    TrendLineChart view(seriesOf({100, 110}), TrendLineChart::workflowHeight);
    view.setLocale(german);
    const auto label = view.chartView()->chart().x.label;
    ASSERT_TRUE(label);
    EXPECT_EQ(label(1)->toStdString(), TrendLineChart::axisDateLabel(view.series(), 1, german));
    view.setLocale(usEnglish);
    EXPECT_EQ(view.chartView()->chart().x.label(1)->toStdString(), TrendLineChart::axisDateLabel(view.series(), 1, usEnglish));
}

TEST(TrendLineChart, DrawsInTheAccentAndFollowsItsChange) {
    ThemeManager& theme = ThemeManager::shared();
    const QColor before = theme.accentColor();
    TrendLineChart view(seriesOf({1, 2}), TrendLineChart::workflowHeight);
    EXPECT_EQ(marksOf<ChartLineMark>(view.chartView()->chart())[0]->color, before);
    theme.setAccentColor(QColor("#3366CC"));
    EXPECT_EQ(marksOf<ChartLineMark>(view.chartView()->chart())[0]->color, QColor("#3366CC"));
    EXPECT_EQ(marksOf<ChartPointMark>(view.chartView()->chart())[0]->color, QColor("#3366CC"));
    theme.setAccentColor(before);
}

TEST(TrendLineChart, HoveringARunShowsItsReadoutAndLeavingClearsIt) {
    TrendLineChart view(seriesOf({100, 110, 120, 130}), TrendLineChart::headlineHeight);
    view.resize(600, view.sizeHint().height());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ChartView* chart = view.chartView();
    const ChartLayout layout = chart->layout();
    // A little right of the third run's x: the nearest run is selected.
    const QPointF near2(layout.x.map(2.2), layout.plot.center().y());
    QMouseEvent move(QEvent::MouseMove, near2, chart->mapToGlobal(near2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(chart, &move);
    EXPECT_EQ(view.selected(), 2);
    const auto rules = marksOf<ChartRuleMark>(chart->chart());
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_DOUBLE_EQ(rules[0]->value, 2);

    const QPointF below(layout.plot.center().x(), layout.plot.bottom() + 10);
    QMouseEvent out(QEvent::MouseMove, below, chart->mapToGlobal(below), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(chart, &out);
    EXPECT_EQ(view.selected(), std::nullopt);
    EXPECT_TRUE(marksOf<ChartRuleMark>(chart->chart()).empty());
}

TEST(TrendLineChart, FollowsTheAppliedAppearance) {
    TrendLineChart view(seriesOf({100, 110, 120}), TrendLineChart::workflowHeight);
    view.show();
    const auto titleColour = [&] { return view.title()->palette().color(QPalette::WindowText); };
    const Palette dark(Appearance::dark);
    // The application delivers its palette change through the event loop.
    ApplicationPalette::apply(Appearance::dark);
    EXPECT_TRUE(QTest::qWaitFor([&] { return titleColour() == dark.textPrimary(); }));
    EXPECT_EQ(view.caption()->palette().color(QPalette::WindowText), dark.textTertiary());
    EXPECT_EQ(view.chartView()->chart().x.labelColor, dark.textTertiary());
    EXPECT_EQ(view.chartView()->chart().y.gridColor, Palette::withOpacity(dark.hairline(), 0.5));
    ApplicationPalette::apply(Appearance::light);
    EXPECT_TRUE(QTest::qWaitFor([&] { return titleColour() == light.textPrimary(); }));
}

TEST(TrendLineChart, TitleAndCaptionAreShownAsHeld) {
    TrendSeries series = seriesOf({1, 2});
    series.title = "<b>Bold</b>";
    TrendLineChart view(series, TrendLineChart::workflowHeight);
    EXPECT_EQ(view.title()->text(), "<b>Bold</b>");
    EXPECT_EQ(view.title()->textFormat(), Qt::PlainText);
    EXPECT_EQ(view.caption()->text().toStdString(), series.caption);
}

}  // namespace
}  // namespace plovermarch
