#pragma once
// The chart of one sustained pass: throughput per segment as an area under a line, with what
// the curve analysis found marked on it: the plateau (dashed horizontal rule and its value), the
// write cliff (dashed orange vertical rule and the drop) and stalled segments (red dots). With no
// segments it shows "No samples yet". At least 180 pixels high, as wide as it is given.
// A pure view of its three inputs: chart() builds the model, the widget paints it with the
// applied palette and repaints on palette changes. Main thread only.

#include <QColor>
#include <optional>
#include <vector>

#include "data/CurveAnalysis.h"
#include "data/SegmentSample.h"
#include "shell/chart/ChartView.h"
#include "shell/theme/Palette.h"

namespace plovermarch {

class CliffChart : public ChartView {
    Q_OBJECT
public:
    static constexpr int minimumChartHeight = 180;

    CliffChart(std::vector<SegmentSample> segments, std::optional<CurveAnalysis> analysis, QColor lineColor,
               QWidget* parent = nullptr);

    // Replaces the three inputs (the live view calls it as segments arrive).
    void setContent(std::vector<SegmentSample> segments, std::optional<CurveAnalysis> analysis, QColor lineColor);
    bool showsPlaceholder() const { return segments_.empty(); }

    // 0 to 1.1 times the fastest segment, at least 0 to 1.
    static ChartDomain yDomain(const std::vector<SegmentSample>& segments);
    // "plateau ≈ 987 MB/s": the plateau cut to a whole number.
    static QString plateauLabel(double plateauMBps);
    // "cliff −45%": the drop cut to whole percent, 0 when unknown.
    static QString cliffLabel(std::optional<double> dropFraction);
    // Everything the chart draws, for the given palette.
    static Chart chart(const std::vector<SegmentSample>& segments, const std::optional<CurveAnalysis>& analysis,
                       const QColor& lineColor, const Palette& palette);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    std::vector<SegmentSample> segments_;
    std::optional<CurveAnalysis> analysis_;
    QColor lineColor_;
};

}  // namespace plovermarch
