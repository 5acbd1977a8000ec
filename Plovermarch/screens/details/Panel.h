#pragma once
// The rounded panels of the Details tab: a fill and an outline along the same rounded
// rectangle, the outline kept inside the rectangle.

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace plovermarch {

void paintPanel(QPainter& painter, const QRectF& rect, double radius, const QColor& fill, const QColor& outline,
                double outlineWidth);

}  // namespace plovermarch
