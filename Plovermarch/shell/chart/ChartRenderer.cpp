/*
 * Works in two stages: layOut turns a Chart and its bounds into a plot rectangle, two scales and
 * the tick values, and paint draws from that layout alone. Domains come first, then tick values,
 * then the label sizes that decide how much margin the plot gives up. The axis painters add up the
 * same gaps and font heights as layOut, so a change to one side needs the same change to the
 * other. Painting goes from background to axes to marks to annotations, each over the one before.
 */
#include "shell/chart/ChartRenderer.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

#include "data/NumberText.h"

namespace plovermarch {
namespace {

// Shared by layOut, which reserves the room, and by the axis painters, which fill it.
constexpr double tickLength = 4;
constexpr double labelGap = 3;
constexpr double titleGap = 4;

// Starts inside out, so the first value sets both ends and minimum > maximum means that nothing
// was added. A NaN fails both comparisons and leaves the extent as it was.
struct Extent {
    double minimum = std::numeric_limits<double>::infinity();
    double maximum = -std::numeric_limits<double>::infinity();
    void add(double value) {
        minimum = std::min(minimum, value);
        maximum = std::max(maximum, value);
    }
};

// A rule has no points member, hence the compile-time branch; the null tells extentOf to look at
// the rule's value instead.
template <typename Mark>
const std::vector<ChartPoint>* pointsOf(const Mark& mark) {
    if constexpr (std::is_same_v<Mark, ChartRuleMark>) {
        return nullptr;
    } else {
        return &mark.points;
    }
}

// The values the marks span along one axis (rules count along their own axis only).
Extent extentOf(const Chart& chart, bool alongX) {
    Extent extent;
    for (const ChartMark& mark : chart.marks) {
        std::visit(
            [&](const auto& m) {
                if (const auto* points = pointsOf(m)) {
                    for (const ChartPoint& p : *points) {
                        extent.add(alongX ? p.x : p.y);
                    }
                } else if constexpr (std::is_same_v<std::decay_t<decltype(m)>, ChartRuleMark>) {
                    const bool vertical = m.orientation == ChartRuleMark::Orientation::vertical;
                    // A vertical rule at x = 7 stretches the x extent to 7 and leaves the y extent
                    // alone.
                    if (vertical == alongX) {
                        extent.add(m.value);
                    }
                }
            },
            mark);
    }
    return extent;
}

ChartDomain domainOf(const ChartAxis& axis, const Chart& chart, bool alongX) {
    // A domain given by the chart is used as it stands, even if marks lie outside it.
    if (axis.domain) {
        return *axis.domain;
    }
    const Extent extent = extentOf(chart, alongX);
    // No mark gave a value on this axis, so the infinities must not reach automaticDomain.
    if (extent.minimum > extent.maximum) {
        return ChartScale::automaticDomain(0, 0, axis.automaticDomainIncludesZero);
    }
    return ChartScale::automaticDomain(extent.minimum, extent.maximum, axis.automaticDomainIncludesZero);
}

std::vector<double> valuesOf(const ChartAxis& axis, ChartDomain domain) {
    if (!axis.values) {
        return ChartScale::niceTicks(domain, 5, axis.wholeNumberValues);
    }
    std::vector<double> inside;
    // Both ends count as inside: with a domain of 0 to 10, the values 0, 5, 10 and 15 become 0, 5
    // and 10.
    std::copy_if(axis.values->begin(), axis.values->end(), std::back_inserter(inside),
                 [&](double v) { return v >= domain.lower && v <= domain.upper; });
    return inside;
}

// Enough decimals to tell neighbouring values apart, at most 6.
int decimalsFor(const std::vector<double>& values) {
    double step = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < values.size(); ++i) {
        step = std::min(step, std::abs(values[i] - values[i - 1]));
    }
    // A single value leaves the step infinite and a repeated one makes it 0; neither has a usable
    // logarithm. Gaps of 1 or more need no decimals.
    if (!std::isfinite(step) || step <= 0 || step >= 1) {
        return 0;
    }
    // A step of 0.05 gives 1.3, rounded up to 2 decimals. The small subtraction keeps a step of
    // 0.1 at 1 decimal when rounding error puts its logarithm a hair above 1.
    return std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 6);
}

QSizeF textSize(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

QSizeF annotationSize(const ChartAnnotation& annotation) {
    // customSize counts only when drawCustom is set; otherwise the text is measured in the
    // annotation's own font.
    const QSizeF content = annotation.drawCustom ? annotation.customSize : textSize(annotation.font, annotation.text);
    return {content.width() + annotation.padding.left() + annotation.padding.right(),
            content.height() + annotation.padding.top() + annotation.padding.bottom()};
}

double widestLabel(const ChartAxis& axis, const std::vector<double>& values) {
    double widest = 0;
    for (double v : values) {
        // The whole list goes along with each value because the number of decimals depends on the
        // gaps between all of them. Values without a label take no width.
        if (const auto text = ChartRenderer::axisLabel(axis, v, values)) {
            widest = std::max(widest, textSize(axis.labelFont, *text).width());
        }
    }
    return widest;
}

// Height kept free above the plot: the reserved band, or more for annotations that stand above it.
double spaceAboveForAnnotations(const Chart& chart) {
    double space = chart.reservedSpaceAbove;
    for (const ChartMark& mark : chart.marks) {
        if (const auto* rule = std::get_if<ChartRuleMark>(&mark);
            rule && rule->annotation && rule->annotation->position == ChartAnnotation::Position::top) {
            // The tallest one decides, as they all stand in the same band. A topLeading annotation
            // reserves nothing here.
            space = std::max(space, annotationSize(*rule->annotation).height());
        }
    }
    return space;
}

// One device pixel wide whatever the scale: the raster engine's fast path for thin lines.
QPen hairline(const QColor& color) {
    QPen pen(color, 0, Qt::SolidLine, Qt::FlatCap);
    pen.setCosmetic(true);
    return pen;
}

// Drawn in pieces of at most 64 rows: Qt hands a fill of more rows to its thread pool, and for
// a one-pixel line the hand-off costs more than the drawing.
void drawVerticalHairline(QPainter& painter, double x, double top, double bottom) {
    constexpr double piece = 64;
    // A line from 0 to 200 is drawn as 0-64, 64-128, 128-192 and 192-200.
    for (double from = top; from < bottom; from += piece) {
        painter.drawLine(QPointF(x, from), QPointF(x, std::min(from + piece, bottom)));
    }
}

QPen strokePen(const QColor& color, double width, const QVector<qreal>& dashes) {
    // Flat caps end a stroke exactly at its end point, so dashes keep the length they were given.
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (!dashes.isEmpty()) {
        // QPen counts dash lengths in pen widths.
        QVector<qreal> pattern;
        for (qreal length : dashes) {
            // A 6-pixel dash drawn with a 2-pixel pen is stored as 3. The width must not be 0 when
            // there are dashes.
            pattern.push_back(length / width);
        }
        pen.setDashPattern(pattern);
    }
    return pen;
}

QPointF toPixels(const ChartLayout& layout, const ChartPoint& p) { return {layout.x.map(p.x), layout.y.map(p.y)}; }

void paintArea(QPainter& painter, const ChartLayout& layout, const ChartAreaMark& mark) {
    if (mark.points.empty()) {
        return;
    }
    const ChartDomain y = layout.y.domain();
    // Zero if the domain holds it, else the nearest edge: 20 for a domain of 20 to 80, -10 for one
    // of -50 to -10.
    const double baseline = layout.y.map(std::clamp(0.0, y.lower, y.upper));
    QPainterPath path;
    // The outline starts on the baseline under the first point, follows the curve and drops back
    // to the baseline under the last, so closing it runs along the baseline.
    path.moveTo(layout.x.map(mark.points.front().x), baseline);
    for (const ChartPoint& p : mark.points) {
        path.lineTo(toPixels(layout, p));
    }
    path.lineTo(layout.x.map(mark.points.back().x), baseline);
    path.closeSubpath();
    // Spans the plot and not the path, so a given height has the same colour however high the
    // curve reaches.
    QLinearGradient gradient(0, layout.plot.top(), 0, layout.plot.bottom());
    gradient.setColorAt(0, mark.topColor);
    gradient.setColorAt(1, mark.bottomColor);
    // The curve's line covers the area's top edge, so its fill needs no smoothing.
    painter.save();
    // Switched off only between save and restore, so the marks painted after this one keep their
    // smoothing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(path, gradient);
    painter.restore();
}

// Where a solid curve turns sharply, a round dab fills the notch its flat-capped segments leave.
bool turnsSharply(const QPointF& before, const QPointF& at, const QPointF& after) {
    const QPointF in = at - before;
    const QPointF out = after - at;
    const double lengths = std::hypot(in.x(), in.y()) * std::hypot(out.x(), out.y());
    // The dot product over the lengths is the cosine of the turn, so this is true for turns of
    // more than 30 degrees: a right angle gives 0, below 0.87. Two points on the same spot have
    // length 0 and are sorted out before the division.
    return lengths > 0 && (in.x() * out.x() + in.y() * out.y()) / lengths < std::cos(M_PI / 6);
}

void paintLine(QPainter& painter, const ChartLayout& layout, const ChartLineMark& mark) {
    if (mark.points.empty()) {
        return;
    }
    QPolygonF polyline;
    polyline.reserve(static_cast<qsizetype>(mark.points.size()));
    for (const ChartPoint& p : mark.points) {
        polyline.push_back(toPixels(layout, p));
    }
    QPen pen = strokePen(mark.color, mark.width, mark.dashes);
    painter.setBrush(Qt::NoBrush);
    if (polyline.size() == 1) {
        // A curve of one sample still shows where it is.
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawPoint(polyline.front());
        return;
    }
    painter.setPen(pen);
    if (!mark.dashes.isEmpty()) {
        painter.drawPolyline(polyline);  // one dash pattern along the whole curve
        return;
    }
    // Separate segments rasterise several times faster than one joined wide polyline.
    QVector<QLineF> segments;
    segments.reserve(polyline.size() - 1);
    for (qsizetype i = 1; i < polyline.size(); ++i) {
        segments.push_back(QLineF(polyline[i - 1], polyline[i]));
    }
    painter.drawLines(segments);
    // Without an outline the dab is exactly as wide as the line.
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark.color);
    // Inner points only, since the two ends have no joint to fill.
    for (qsizetype i = 1; i + 1 < polyline.size(); ++i) {
        if (turnsSharply(polyline[i - 1], polyline[i], polyline[i + 1])) {
            painter.drawEllipse(polyline[i], mark.width / 2, mark.width / 2);
        }
    }
}

void paintPoints(QPainter& painter, const ChartLayout& layout, const ChartPointMark& mark) {
    // From area = pi * r * r: a symbolSize of 30 gives a radius of about 3.1 pixels.
    const double radius = std::sqrt(mark.symbolSize / M_PI);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark.color);
    for (const ChartPoint& p : mark.points) {
        painter.drawEllipse(toPixels(layout, p), radius, radius);
    }
}

void paintRule(QPainter& painter, const ChartLayout& layout, const ChartRuleMark& rule) {
    painter.setPen(strokePen(rule.color, rule.width, rule.dashes));
    const QRectF& plot = layout.plot;
    if (rule.orientation == ChartRuleMark::Orientation::horizontal) {
        const double y = layout.y.map(rule.value);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    } else {
        const double x = layout.x.map(rule.value);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
}

void paintAnnotation(QPainter& painter, const ChartLayout& layout, const ChartRuleMark& rule) {
    // The caller has checked that the rule has an annotation.
    const ChartAnnotation& annotation = *rule.annotation;
    // annotationRect includes the padding; taking it off leaves the rectangle the content was
    // measured for.
    const QRectF content = ChartRenderer::annotationRect(rule, layout).marginsRemoved(annotation.padding);
    if (annotation.drawCustom) {
        annotation.drawCustom(painter, content);
        return;
    }
    painter.setFont(annotation.font);
    painter.setPen(annotation.color);
    painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, annotation.text);
}

void paintMark(QPainter& painter, const ChartLayout& layout, const ChartMark& mark) {
    std::visit(
        [&](const auto& m) {
            using Mark = std::decay_t<decltype(m)>;
            // Chosen at compile time for each mark type. The last branch takes whatever the others
            // don't name, so a type added to ChartMark needs a branch of its own here.
            if constexpr (std::is_same_v<Mark, ChartAreaMark>) {
                paintArea(painter, layout, m);
            } else if constexpr (std::is_same_v<Mark, ChartLineMark>) {
                paintLine(painter, layout, m);
            } else if constexpr (std::is_same_v<Mark, ChartPointMark>) {
                paintPoints(painter, layout, m);
            } else {
                paintRule(painter, layout, m);
            }
        },
        mark);
}

// Grid lines, ticks and labels of the x axis; a label that would touch the one before is left
// out, so crowded axes stay readable.
void paintXAxis(QPainter& painter, const Chart& chart, const ChartLayout& layout) {
    const ChartAxis& axis = chart.x;
    const QRectF& plot = layout.plot;
    painter.setFont(axis.labelFont);
    const double labelTop = plot.bottom() + tickLength + labelGap;
    // Lets the first label through wherever it starts.
    double lastRight = -std::numeric_limits<double>::infinity();
    for (double value : layout.xValues) {
        const double x = layout.x.map(value);
        painter.setPen(hairline(axis.gridColor));
        drawVerticalHairline(painter, x, plot.top(), plot.bottom());
        painter.setPen(hairline(axis.tickColor));
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + tickLength));
        const auto text = ChartRenderer::axisLabel(axis, value, layout.xValues);
        if (!text) {
            continue;
        }
        const QSizeF size = textSize(axis.labelFont, *text);
        const QRectF box(x - size.width() / 2, labelTop, size.width(), size.height());
        // After a label that ends at 100 the next must start at 103 or later. A label left out
        // keeps its grid line and tick and does not move lastRight, so the next is compared with
        // the last one drawn. This relies on the values running from left to right.
        if (box.left() < lastRight + labelGap) {
            continue;
        }
        lastRight = box.right();
        painter.setPen(axis.labelColor);
        painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, *text);
    }
    if (!axis.title.isEmpty()) {
        painter.setFont(axis.titleFont);
        painter.setPen(axis.titleColor);
        // Counts a full label line even if no label was drawn, as layOut does for the bottom
        // margin.
        const double top = labelTop + QFontMetricsF(axis.labelFont).height() + titleGap;
        const QSizeF size = textSize(axis.titleFont, axis.title);
        painter.drawText(QRectF(plot.center().x() - size.width() / 2, top, size.width(), size.height()),
                         Qt::AlignCenter | Qt::TextDontClip, axis.title);
    }
}

void paintYAxis(QPainter& painter, const Chart& chart, const ChartLayout& layout) {
    const ChartAxis& axis = chart.y;
    const QRectF& plot = layout.plot;
    const bool trailing = axis.edge == ChartAxis::Edge::trailing;
    const double edge = trailing ? plot.right() : plot.left();
    // Ticks point away from the plot: to the right on the trailing edge, to the left on the
    // leading one.
    const double outward = trailing ? 1 : -1;
    const double labelWidth = widestLabel(axis, layout.yValues);
    painter.setFont(axis.labelFont);
    for (double value : layout.yValues) {
        const double y = layout.y.map(value);
        painter.setPen(hairline(axis.gridColor));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(hairline(axis.tickColor));
        painter.drawLine(QPointF(edge, y), QPointF(edge + outward * tickLength, y));
        const auto text = ChartRenderer::axisLabel(axis, value, layout.yValues);
        if (!text) {
            continue;
        }
        const QSizeF size = textSize(axis.labelFont, *text);
        // On the trailing edge labels share their left side, 7 pixels out; on the leading edge
        // each is moved by its own width, so they share their right side. Unlike on the x axis,
        // none is dropped for lack of room.
        const double left = trailing ? edge + tickLength + labelGap : edge - tickLength - labelGap - size.width();
        painter.setPen(axis.labelColor);
        painter.drawText(QRectF(left, y - size.height() / 2, size.width(), size.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, *text);
    }
    if (!axis.title.isEmpty()) {
        // Read from bottom to top along the axis, beyond the labels.
        const QSizeF size = textSize(axis.titleFont, axis.title);
        // With labels 30 pixels wide the title begins 4 + 3 + 30 + 4 = 41 pixels from the edge.
        // Turned on its side, it takes up its height in width, hence the half height in centreX.
        const double offset = tickLength + labelGap + labelWidth + titleGap;
        const double centreX = trailing ? edge + offset + size.height() / 2 : edge - offset - size.height() / 2;
        painter.save();
        // Moving the origin to the title's centre before turning makes it rotate in place; the
        // text is then drawn around (0, 0).
        painter.translate(centreX, plot.center().y());
        painter.rotate(-90);
        painter.setFont(axis.titleFont);
        painter.setPen(axis.titleColor);
        painter.drawText(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()),
                         Qt::AlignCenter | Qt::TextDontClip, axis.title);
        painter.restore();
    }
}

}  // namespace

std::optional<QString> ChartRenderer::axisLabel(const ChartAxis& axis, double value,
                                                const std::vector<double>& values) {
    // The axis's own function has the last word and may return none; the plain number below is
    // used only when no function is set.
    if (axis.label) {
        return axis.label(value);
    }
    return QString::fromStdString(formatFixed(value, decimalsFor(values)));
}

ChartLayout ChartRenderer::layOut(const Chart& chart, const QRectF& bounds) {
    // The order is fixed: the values depend on the domains, and the margins on the widths of the
    // labels at those values.
    const ChartDomain xDomain = domainOf(chart.x, chart, true);
    const ChartDomain yDomain = domainOf(chart.y, chart, false);
    std::vector<double> xValues = valuesOf(chart.x, xDomain);
    std::vector<double> yValues = valuesOf(chart.y, yDomain);

    const double labelHeight = QFontMetricsF(chart.x.labelFont).height();
    const double yLabelHalf = QFontMetricsF(chart.y.labelFont).height() / 2;
    const double titleHeight = chart.x.title.isEmpty() ? 0 : QFontMetricsF(chart.x.titleFont).height() + titleGap;
    const double yTitleWidth = chart.y.title.isEmpty() ? 0 : QFontMetricsF(chart.y.titleFont).height() + titleGap;
    const double yAxisWidth = tickLength + labelGap + widestLabel(chart.y, yValues) + yTitleWidth;
    // Room for half of the first and the last x label, which centre on the plot's edges.
    const double xLabelHalf = std::ceil(widestLabel(chart.x, xValues) / 2);

    const bool trailing = chart.y.edge == ChartAxis::Edge::trailing;
    // The y axis takes its room on one side only, but never less than half an x label needs there;
    // the other side gets just that half.
    const double left = trailing ? xLabelHalf : std::max(yAxisWidth, xLabelHalf);
    const double right = trailing ? std::max(yAxisWidth, xLabelHalf) : xLabelHalf;
    // The upper half of a y label at the plot's top edge needs this much even when no annotation
    // reserves space.
    const double top = std::max(yLabelHalf, spaceAboveForAnnotations(chart));
    // With labels 12 pixels high and a title of 14 this is 4 + 3 + 12 + (14 + 4) = 37; without a
    // title it is 19.
    const double bottom = tickLength + labelGap + labelHeight + titleHeight;
    // Bounds smaller than the margins give a plot of zero or negative size, which paint checks
    // for.
    const QRectF plot = bounds.adjusted(left, top, -right, -bottom);
    // The y scale runs from the plot's bottom to its top, because pixel rows count downwards while
    // values grow upwards.
    return {plot,
            ChartScale(xDomain, plot.left(), plot.right()),
            ChartScale(yDomain, plot.bottom(), plot.top()),
            std::move(xValues),
            std::move(yValues)};
}

QRectF ChartRenderer::annotationRect(const ChartRuleMark& rule, const ChartLayout& layout) {
    const ChartAnnotation& annotation = *rule.annotation;
    const QSizeF size = annotationSize(annotation);
    const QRectF& plot = layout.plot;
    QPointF topLeft;
    // The rule's orientation decides the place: a horizontal rule carries the box on its line at
    // the plot's left edge, a vertical one has it end at the plot's top edge.
    if (rule.orientation == ChartRuleMark::Orientation::horizontal) {
        topLeft = {plot.left(), layout.y.map(rule.value) - size.height()};
    } else {
        const double x = layout.x.map(rule.value);
        const double left = annotation.alignment == ChartAnnotation::Alignment::leading ? x : x - size.width() / 2;
        topLeft = {left, plot.top() - size.height()};
    }
    if (annotation.keepInsidePlot) {
        // In a plot from 0 to 300, a box 80 wide that would start at 260 moves to 220. The inner
        // max keeps the upper limit from falling below the lower one, which std::clamp does not
        // allow; a box wider than the plot then starts at its left edge.
        topLeft.setX(std::clamp(topLeft.x(), plot.left(), std::max(plot.left(), plot.right() - size.width())));
    }
    return {topLeft, size};
}

void ChartRenderer::paint(QPainter& painter, const Chart& chart, const QRectF& bounds) {
    const ChartLayout layout = layOut(chart, bounds);
    // Returns before the first save, so the painter's state stack stays balanced.
    if (layout.plot.width() <= 0 || layout.plot.height() <= 0) {
        return;
    }
    painter.save();
    painter.fillRect(layout.plot, chart.plotBackground);
    paintXAxis(painter, chart, layout);
    paintYAxis(painter, chart, layout);
    // Set after the axes, so their hairlines are drawn under whatever hint the caller's painter
    // had.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.save();
    // The 8 extra pixels let circles and thick lines on the plot's edge show whole, while curves
    // that leave the domain are still cut off.
    painter.setClipRect(layout.plot.adjusted(-8, -8, 8, 8));
    for (const ChartMark& mark : chart.marks) {
        paintMark(painter, layout, mark);
    }
    painter.restore();
    // A second pass, so that no mark covers an annotation. It comes after the restore because the
    // clip would cut boxes that stand above the plot.
    for (const ChartMark& mark : chart.marks) {
        if (const auto* rule = std::get_if<ChartRuleMark>(&mark); rule && rule->annotation) {
            paintAnnotation(painter, layout, *rule);
        }
    }
    painter.restore();
}

}  // namespace plovermarch
