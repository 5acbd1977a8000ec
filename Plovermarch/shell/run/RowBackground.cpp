/*
 * Builds one rounded path and uses it for both fill and outline, between a save and a restore so
 * the caller's painter gets its own pen and render hints back.
 */
#include "shell/run/RowBackground.h"

#include <QPainterPath>

#include "shell/theme/Palette.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {

namespace {
constexpr double kCornerRadius = 8;

QColor accentAt(double opacity) {
    QColor color = ThemeManager::shared().accentColor();
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}
}  // namespace

void paintRowBackground(QPainter& painter, const QRectF& rect, RowBackground background) {
    if (background == RowBackground::clear) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // A pen of 0.5 reaches 0.25 to each side of the path, so this inset keeps the outline within
    // rect.
    shape.addRoundedRect(rect.adjusted(0.25, 0.25, -0.25, -0.25), kCornerRadius, kCornerRadius);
    if (background == RowBackground::selected) {
        painter.fillPath(shape, accentAt(0.15));
        painter.setPen(QPen(accentAt(0.3), 0.5));
        painter.drawPath(shape);
    } else {
        painter.fillPath(shape, Palette::current().tint(0.05));
    }
    painter.restore();
}

}  // namespace plovermarch
