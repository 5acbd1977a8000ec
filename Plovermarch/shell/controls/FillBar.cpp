/*
 * Paints a track and, over it, a fill whose width follows from the stored fraction. setFraction()
 * keeps the value as given, and fillWidth() limits it at paint time. A change of accent repaints
 * the bar through the theme manager's signal.
 */
#include "shell/controls/FillBar.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "shell/theme/Palette.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {

namespace {

void fillRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& color) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, color);
}

}  // namespace

FillBar::FillBar(int height, double radius, double minimumFill, QWidget* parent)
    : QWidget(parent), radius_(radius), minimumFill_(minimumFill) {
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&ThemeManager::shared(), &ThemeManager::accentColorChanged, this,
            qOverload<>(&QWidget::update));
}

double FillBar::fillWidth(double fraction, double width, double minimumFill) {
    // NaN is handled first because std::clamp would return it unchanged. At a width of 200, a
    // fraction of 1.5 gives 200 and one of -1 gives the minimum.
    const double limited = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    return std::max(minimumFill, width * limited);
}

void FillBar::setFraction(double fraction) {
    if (fraction == fraction_) return;
    fraction_ = fraction;
    update();
}

void FillBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = rect();
    fillRounded(painter, track, radius_, Palette::current().tint(0.10));
    // The minimum may be wider than a narrow track: a minimum of 6 on a track of 4 is cut to 4.
    const double width = std::min(track.width(), fillWidth(fraction_, track.width(), minimumFill_));
    fillRounded(painter, QRectF(track.topLeft(), QSizeF(width, track.height())), radius_,
                ThemeManager::shared().accentColor());
}

}  // namespace plovermarch
