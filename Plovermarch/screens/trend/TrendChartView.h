#pragma once
// The Trend tab: how the drive's numbers moved over the comparable runs. A scrolling column
// with the run count, the headline read-throughput chart and, under "BY WORKFLOW", one chart
// per workflow series; what cannot be charted is left out. Holds no state of its own; each
// chart keeps its own selection.

#include <QScrollArea>
#include <vector>

#include "data/BenchmarkResult.h"

class QLabel;

namespace plovermarch {

class TrendLineChart;

// "5 comparable runs · trend over time": it counts runs, not chart points.
QString trendHeaderText(std::size_t runCount);

class TrendChartView : public QScrollArea {
    Q_OBJECT
public:
    // The shown run first, then its earlier comparable runs (any order is charted oldest first).
    explicit TrendChartView(std::vector<BenchmarkResult> comparableRuns, QWidget* parent = nullptr);

    QLabel* header() const { return header_; }
    // The headline chart, or nullptr when the runs give no headline series.
    TrendLineChart* headlineChart() const { return headlineChart_; }
    // The "BY WORKFLOW" label, or nullptr without workflow series.
    QLabel* sectionLabel() const { return sectionLabel_; }
    const std::vector<TrendLineChart*>& workflowCharts() const { return workflowCharts_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    QLabel* header_ = nullptr;
    TrendLineChart* headlineChart_ = nullptr;
    QLabel* sectionLabel_ = nullptr;
    std::vector<TrendLineChart*> workflowCharts_;
};

}  // namespace plovermarch
