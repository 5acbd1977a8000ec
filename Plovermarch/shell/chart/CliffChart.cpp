/*
 * Turns segment samples and an optional curve analysis into a chart model and shows it through
 * ChartView. New content and palette changes both go through refresh(), which rebuilds the whole
 * model from the three stored inputs and hands it to setChart. The static chart() depends only on
 * its arguments, so the model can be built without a widget. With no segments, painting skips the
 * model and draws a placeholder text instead.
 */
#include "shell/chart/CliffChart.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <unordered_set>

#include "data/NumberText.h"
#include "shell/theme/Fonts.h"

namespace plovermarch {
namespace {

QString integerText(double value) { return QString::fromStdString(formatInteger(truncateToInteger(value))); }

// The x value is the segment's own index, not its place in the vector, so the cliff rule and the
// stall dots, which also use that index, line up with the curve.
std::vector<ChartPoint> curvePoints(const std::vector<SegmentSample>& segments) {
    std::vector<ChartPoint> points;
    points.reserve(segments.size());
    for (const SegmentSample& s : segments) {
        points.push_back({static_cast<double>(s.index), s.throughputMBps});
    }
    return points;
}

// Shared look of both axes: the grid is fainter than the ticks, and the ticks fainter than the
// labels. Domain and whole-number ticks are left for chart() to set per axis.
ChartAxis axis(const QString& title, const Palette& palette) {
    ChartAxis axis;
    axis.title = title;
    axis.gridColor = Palette::withOpacity(palette.textSecondary(), 0.2);
    axis.tickColor = Palette::withOpacity(palette.textSecondary(), 0.4);
    axis.labelColor = palette.textSecondary();
    axis.labelFont = Fonts::monospacedDigits(11);
    axis.titleColor = palette.textSecondary();
    axis.titleFont = Fonts::system(11);
    return axis;
}

ChartRuleMark plateauRule(double plateauMBps, const Palette& palette) {
    ChartAnnotation label;
    label.position = ChartAnnotation::Position::topLeading;
    label.alignment = ChartAnnotation::Alignment::leading;
    label.text = CliffChart::plateauLabel(plateauMBps);
    label.font = Fonts::monospacedDigits(10);
    label.color = palette.textSecondary();
    label.padding = QMarginsF(4, 0, 0, 0);
    return {ChartRuleMark::Orientation::horizontal, plateauMBps, palette.textSecondary(), 1, {4, 4}, label};
}

// An unknown drop still gives a rule, since cliffLabel then writes 0%. The label takes the rule's
// orange so the two read as one mark.
ChartRuleMark cliffRule(std::int64_t index, std::optional<double> dropFraction, const Palette& palette) {
    ChartAnnotation label;
    label.position = ChartAnnotation::Position::top;
    label.alignment = ChartAnnotation::Alignment::leading;
    label.text = CliffChart::cliffLabel(dropFraction);
    label.font = Fonts::monospacedDigits(10, QFont::Medium);
    label.color = palette.standardOrange();
    label.padding = QMarginsF(4, 0, 4, 0);
    return {ChartRuleMark::Orientation::vertical, static_cast<double>(index), palette.standardOrange(), 1.5, {3, 3},
            label};
}

// Each dot takes its height from the segment's throughput, so it sits on the line. A stall index
// that matches no segment gives no dot, and the set keeps the lookup cheap for long passes.
ChartPointMark stallDots(const std::vector<SegmentSample>& segments, const CurveAnalysis& analysis,
                         const Palette& palette) {
    const std::unordered_set<std::int64_t> stalled(analysis.stallIndices.begin(), analysis.stallIndices.end());
    ChartPointMark dots{{}, palette.standardRed(), 60};
    for (const SegmentSample& s : segments) {
        if (stalled.contains(s.index)) {
            dots.points.push_back({static_cast<double>(s.index), s.throughputMBps});
        }
    }
    return dots;
}

}  // namespace

CliffChart::CliffChart(std::vector<SegmentSample> segments, std::optional<CurveAnalysis> analysis, QColor lineColor,
                       QWidget* parent)
    : ChartView(parent) {
    setMinimumHeight(minimumChartHeight);
    setContent(std::move(segments), std::move(analysis), lineColor);
}

void CliffChart::setContent(std::vector<SegmentSample> segments, std::optional<CurveAnalysis> analysis,
                            QColor lineColor) {
    // All three inputs must be in place before refresh(), which reads them together.
    segments_ = std::move(segments);
    analysis_ = std::move(analysis);
    lineColor_ = lineColor;
    refresh();
}

// The extra tenth leaves room above the peak: a fastest segment of 500 gives an upper end of about
// 550. If every segment is 0 the upper end is 1, so the domain never has zero width; with no
// segments it is 1.1.
ChartDomain CliffChart::yDomain(const std::vector<SegmentSample>& segments) {
    double fastest = segments.empty() ? 1.0 : segments.front().throughputMBps;
    for (const SegmentSample& s : segments) {
        fastest = std::max(fastest, s.throughputMBps);
    }
    return {0, std::max(fastest * 1.1, 1.0)};
}

QString CliffChart::plateauLabel(double plateauMBps) {
    return QStringLiteral("plateau ≈ ") + integerText(plateauMBps) + QStringLiteral(" MB/s");
}

// A drop of 0.456 becomes 45.6 and is cut to "cliff −45%". The escape is the true minus sign, not
// a hyphen.
QString CliffChart::cliffLabel(std::optional<double> dropFraction) {
    return QStringLiteral("cliff \u2212") + integerText(dropFraction.value_or(0) * 100) + QStringLiteral("%");
}

Chart CliffChart::chart(const std::vector<SegmentSample>& segments, const std::optional<CurveAnalysis>& analysis,
                        const QColor& lineColor, const Palette& palette) {
    Chart chart;
    chart.x = axis(QStringLiteral("Segment"), palette);
    chart.x.wholeNumberValues = true;
    chart.y = axis(QStringLiteral("MB/s"), palette);
    chart.y.domain = yDomain(segments);
    chart.plotBackground = palette.surface();
    const std::vector<ChartPoint> curve = curvePoints(segments);
    // Marks are painted in list order, so the line covers the edge of its area, and the stall
    // dots, added last, stay visible on top of the line.
    chart.marks.push_back(
        ChartAreaMark{curve, Palette::withOpacity(lineColor, 0.25), Palette::withOpacity(lineColor, 0.03)});
    chart.marks.push_back(ChartLineMark{curve, lineColor, 2, {}});
    if (!analysis) {
        return chart;
    }
    // A plateau of 0 or less gets no rule.
    if (analysis->plateauMBps > 0) {
        chart.marks.push_back(plateauRule(analysis->plateauMBps, palette));
    }
    // Both the flag and the index are needed: the flag decides whether a cliff is shown, and the
    // index says where to put the rule.
    if (analysis->cliffDetected && analysis->cliffIndex) {
        chart.marks.push_back(cliffRule(*analysis->cliffIndex, analysis->cliffDropFraction, palette));
    }
    chart.marks.push_back(stallDots(segments, *analysis, palette));
    return chart;
}

QSize CliffChart::sizeHint() const { return {480, minimumChartHeight}; }

void CliffChart::refresh() {
    setChart(chart(segments_, analysis_, lineColor_, Palette::current()));
}

void CliffChart::paintEvent(QPaintEvent* event) {
    // The base class opens its own QPainter on this widget, so this branch returns before a second
    // one is created.
    if (!showsPlaceholder()) {
        ChartView::paintEvent(event);
        return;
    }
    const Palette palette = Palette::current();
    QPainter painter(this);
    // The clip has to be set before the fill, or the background would paint over the rounded
    // corners.
    clipToCorners(painter);
    painter.fillRect(rect(), palette.surface());
    painter.setFont(Fonts::monospacedDigits(14));
    painter.setPen(palette.textSecondary());
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No samples yet"));
}

void CliffChart::changeEvent(QEvent* event) {
    // The colours are copied into the model when it is built, so a repaint alone would keep
    // showing the old palette.
    if (event->type() == QEvent::PaletteChange) {
        refresh();
    }
    ChartView::changeEvent(event);
}

}  // namespace plovermarch
