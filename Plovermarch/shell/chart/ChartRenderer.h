#pragma once
// Lays out and paints a Chart into a rectangle with QPainter: plot background, grid lines,
// ticks, value labels and axis titles, then the marks in list order, then the rules'
// annotations on top. The layout is a value of its own so views can map the pointer to data.

#include <QPainter>
#include <QRectF>
#include <vector>

#include "shell/chart/Chart.h"
#include "shell/chart/ChartScale.h"

namespace plovermarch {

struct ChartLayout {
    QRectF plot;  // where the marks are drawn
    ChartScale x;
    ChartScale y;
    std::vector<double> xValues;  // the axes' mark values, inside their domains
    std::vector<double> yValues;
};

namespace ChartRenderer {

// The resolved domains, axis values and plot rectangle of the chart inside bounds.
ChartLayout layOut(const Chart& chart, const QRectF& bounds);

void paint(QPainter& painter, const Chart& chart, const QRectF& bounds);

// The rectangle an annotation of the rule occupies (content with its padding), in the layout.
QRectF annotationRect(const ChartRuleMark& rule, const ChartLayout& layout);

// The label text of an axis at a value (its label function, or plain digits for the step).
std::optional<QString> axisLabel(const ChartAxis& axis, double value, const std::vector<double>& values);

}  // namespace ChartRenderer
}  // namespace plovermarch
