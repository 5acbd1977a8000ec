/*
 * Fills a rounded rectangle, strokes its outline and hands the painter back as it was.
 */
#include "screens/details/Panel.h"

namespace plovermarch {

void paintPanel(QPainter& painter, const QRectF& rect, double radius, const QColor& fill, const QColor& outline,
                double outlineWidth) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, radius, radius);
    // A pen straddles its path, so the path moves in by half the width: 0.5 for an outline of 1.
    const double inset = outlineWidth / 2;
    painter.setPen(QPen(outline, outlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.restore();
}

}  // namespace plovermarch
