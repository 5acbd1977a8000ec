#pragma once
// One trend series as a card: title and caption, a badge saying whether the number improves,
// degrades or holds (only from three points), and a line chart of the values against the run
// index (0 for the oldest run) with a dashed least-squares line in the badge's colour, date
// labels under the x axis in the widget's locale (the desktop's) and, while the pointer is over
// a run, a readout of its value and time in a band kept free above the plot. The rules behind
// it are static and pure; the only state is the selected run.

#include <QColor>
#include <QLocale>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "screens/shared/TrendArithmetic.h"
#include "screens/trend/TrendSeries.h"
#include "shell/chart/Chart.h"
#include "shell/theme/Palette.h"

class QLabel;

namespace plovermarch {

class ChartView;
class SymbolLabel;

struct DirectionBadgeStyle {
    std::string label;   // "Improving", "Degrading", "Stable"
    std::string symbol;  // "arrow.up.right", "arrow.down.right", "arrow.right"
    QColor color;
};

class TrendLineChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int headlineHeight = 200;
    static constexpr int workflowHeight = 150;

    // `chartHeight` is the chart's own height, axes included.
    TrendLineChart(TrendSeries series, int chartHeight, QWidget* parent = nullptr);

    // The selected run index; none while nothing is selected.
    std::optional<int> selected() const { return selected_; }
    void setSelected(std::optional<int> index);

    const TrendSeries& series() const { return series_; }
    QLabel* title() const { return title_; }
    QLabel* caption() const { return caption_; }
    // The direction badge, or nullptr below three points.
    QLabel* badgeLabel() const { return badgeLabel_; }
    SymbolLabel* badgeSymbol() const { return badgeSymbol_; }
    ChartView* chartView() const { return chartView_; }

    // The least-squares line of the values against 0…n−1; none below three points.
    static std::optional<LinearFit> fit(const TrendSeries& series);
    // stable without a fit.
    static TrendDirection direction(const TrendSeries& series);
    static DirectionBadgeStyle badgeStyle(TrendDirection direction, const Palette& palette);
    // The fit line's two ends, at 0 and n−1; empty without a fit.
    static std::vector<ChartPoint> regressionPoints(const TrendSeries& series);
    // The first and the last point lie on different local days.
    static bool spansSeveralDays(const TrendSeries& series);
    // Every index below five points; else multiples of (n−1)/3 cut to a whole number, and n−1.
    static std::vector<int> xAxisValues(std::size_t pointCount);
    // The point's month and day when the series spans several days, else its time of day, in the
    // locale's forms; none for an index outside the points.
    static std::optional<std::string> axisDateLabel(const TrendSeries& series, int index, const QLocale& locale);
    // Throughput as "950 MB/s" or "1.53 GB/s"; a raw value with two decimals below 10, else none.
    static std::string formatValue(TrendSeries::Unit unit, double value);
    // The readout's two lines for a point: its value, and its date and time in the locale's form.
    static std::pair<std::string, std::string> readoutLines(const TrendSeries& series, const TrendPoint& point,
                                                            const QLocale& locale);
    // The chart's run index under a pointer at data x; none when there is no pointer.
    static std::optional<int> indexAt(std::optional<double> x);
    // Everything the chart draws; a selection outside the points draws no rule and no readout.
    // The readout's band above the plot is kept free with or without a selection.
    static Chart chart(const TrendSeries& series, std::optional<int> selected, const Palette& palette,
                       const QColor& accent, const QLocale& locale);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLayout* makeHeader();
    void refresh();

    TrendSeries series_;
    std::optional<int> selected_;
    QLabel* title_ = nullptr;
    QLabel* caption_ = nullptr;
    QLabel* badgeLabel_ = nullptr;
    SymbolLabel* badgeSymbol_ = nullptr;
    ChartView* chartView_ = nullptr;
};

}  // namespace plovermarch
