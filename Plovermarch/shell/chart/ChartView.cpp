/*
 * Holds one chart model and passes it with the widget's rectangle to ChartRenderer, both to paint
 * it and to find the plot for hover reports. Pointer moves become data x values through the
 * inverted x scale, and reportHover filters out repeats before calling the handler.
 */
#include "shell/chart/ChartView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace plovermarch {

// Without mouse tracking, move events would arrive only while a button is held, so plain hovering
// would report nothing.
ChartView::ChartView(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void ChartView::setChart(Chart chart) {
    chart_ = std::move(chart);
    update();
}

void ChartView::setHoverHandler(HoverHandler handler) { hoverHandler_ = std::move(handler); }

ChartLayout ChartView::layout() const { return ChartRenderer::layOut(chart_, QRectF(rect())); }

void ChartView::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    update();
}

void ChartView::clipToCorners(QPainter& painter) const {
    if (cornerRadius_ <= 0) return;
    QPainterPath corners;
    corners.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
    painter.setClipPath(corners);
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    clipToCorners(painter);
    ChartRenderer::paint(painter, chart_, QRectF(rect()));
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
    const ChartLayout current = layout();
    const QPointF position = event->position();
    if (current.plot.contains(position)) {
        reportHover(current.x.invert(position.x()));
    } else {
        reportHover(std::nullopt);
    }
    QWidget::mouseMoveEvent(event);
}

void ChartView::leaveEvent(QEvent* event) {
    reportHover(std::nullopt);
    QWidget::leaveEvent(event);
}

// The new value is stored before the handler runs, and several moves outside the plot in a row
// report none just once.
void ChartView::reportHover(std::optional<double> x) {
    if (x == hovered_) {
        return;
    }
    hovered_ = x;
    if (hoverHandler_) {
        hoverHandler_(x);
    }
}

}  // namespace plovermarch
