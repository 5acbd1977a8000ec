/*
 * Scales the values to the widget's current size at each paint, draws them as one path and puts
 * the dot over its end. No points are cached, so a resize needs no extra step.
 */
#include "screens/results/Sparkline.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "screens/results/SparklinePoints.h"
#include "shell/theme/Palette.h"

namespace plovermarch {

Sparkline::Sparkline(std::vector<double> values, QWidget* parent)
    : QWidget(parent), values_(std::move(values)) {}

std::vector<QPointF> Sparkline::points() const {
    // 1.5 on each side: a 56 × 16 widget leaves 53 × 13 for the line, and the newest point lies at
    // x = 54.5.
    constexpr double inset = dotDiameter / 2;
    std::vector<QPointF> shown =
        sparklinePoints(values_, std::max(0.0, width() - 2 * inset), std::max(0.0, height() - 2 * inset));
    for (QPointF& point : shown) point += QPointF(inset, inset);
    return shown;
}

void Sparkline::paintEvent(QPaintEvent*) {
    const std::vector<QPointF> shown = points();
    if (shown.size() < 2) return;
    const Palette palette = Palette::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath line(shown.front());
    for (std::size_t i = 1; i < shown.size(); ++i) line.lineTo(shown[i]);
    painter.setPen(QPen(palette.textTertiary(), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(line);
    // Without a pen no outline widens the dot beyond its diameter.
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.textSecondary());
    painter.drawEllipse(shown.back(), dotDiameter / 2, dotDiameter / 2);
}

}  // namespace plovermarch
