#pragma once
// What a chart shows, as plain values: two axes and a list of marks drawn in list order (later
// marks on top). ChartRenderer lays it out and paints it with QPainter; ChartView shows it in a
// widget with hover selection. Charts build a Chart from their inputs in a pure function, so a
// test can check the model without pixels. Sizes are logical pixels.

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace plovermarch {

struct ChartPoint {
    double x = 0;
    double y = 0;
    bool operator==(const ChartPoint&) const = default;
};

struct ChartDomain {
    double lower = 0;
    double upper = 1;
    bool operator==(const ChartDomain&) const = default;
};

// Content placed at a rule: a text, or a box drawn by the chart that asks for it.
struct ChartAnnotation {
    enum class Position {
        topLeading,  // above the leading end of a horizontal rule
        top,         // above the top end of a vertical rule, in space kept free above the plot
    };
    enum class Alignment { leading, center };

    Position position = Position::top;
    Alignment alignment = Alignment::leading;
    QString text;
    QFont font;
    QColor color;
    QMarginsF padding;  // space around the content
    // A drawn box instead of the text: its size and how to paint it into its rectangle.
    QSizeF customSize;
    std::function<void(QPainter&, const QRectF&)> drawCustom;
    // Shifted horizontally so it stays inside the plot.
    bool keepInsidePlot = false;
};

// A curve through the points, in point order.
struct ChartLineMark {
    std::vector<ChartPoint> points;
    QColor color;
    double width = 2;
    QVector<qreal> dashes;  // on/off lengths in pixels; empty is solid
};

// The region between the curve and y = 0 (or the domain edge nearest 0), filled with a vertical
// gradient from topColor at the plot's top to bottomColor at its bottom.
struct ChartAreaMark {
    std::vector<ChartPoint> points;
    QColor topColor;
    QColor bottomColor;
};

// A filled circle per point; symbolSize is the circle's area in square pixels.
struct ChartPointMark {
    std::vector<ChartPoint> points;
    QColor color;
    double symbolSize = 30;
};

// A line across the whole plot at one x (vertical) or one y (horizontal).
struct ChartRuleMark {
    enum class Orientation { horizontal, vertical };
    Orientation orientation = Orientation::horizontal;
    double value = 0;
    QColor color;
    double width = 1;
    QVector<qreal> dashes;
    std::optional<ChartAnnotation> annotation;
};

using ChartMark = std::variant<ChartAreaMark, ChartLineMark, ChartRuleMark, ChartPointMark>;

struct ChartAxis {
    // Where a y axis puts its ticks, labels and title (an x axis is always below the plot).
    enum class Edge { leading, trailing };
    QString title;
    Edge edge = Edge::trailing;
    // None: automatic, the marks' extent widened to round tick values.
    std::optional<ChartDomain> domain;
    bool automaticDomainIncludesZero = true;
    // None: about five round values inside the domain.
    std::optional<std::vector<double>> values;
    // Automatic values only at whole numbers (indices, counts).
    bool wholeNumberValues = false;
    // The label at a value; none draws no label there. Unset: the value in plain digits.
    std::function<std::optional<QString>(double)> label;
    QColor gridColor;   // transparent: no grid lines
    QColor tickColor;   // transparent: no ticks
    QColor labelColor;
    QFont labelFont;
    QColor titleColor;
    QFont titleFont;
};

struct Chart {
    ChartAxis x;
    ChartAxis y;
    std::vector<ChartMark> marks;
    QColor plotBackground = Qt::transparent;
    // Height kept free above the plot even while no annotation stands there, so that one
    // appearing moves nothing.
    double reservedSpaceAbove = 0;
};

}  // namespace plovermarch
