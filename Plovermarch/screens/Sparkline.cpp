#include "screens/Sparkline.h"

#include <QPainter>
#include <QPainterPath>

#include "screens/SparklinePoints.h"
#include "shell/Palette.h"

namespace plovermarch {

Sparkline::Sparkline(std::vector<double> values, QWidget* parent)
    : QWidget(parent), values_(std::move(values)) {}

std::vector<QPointF> Sparkline::points() const {
    return sparklinePoints(values_, width(), height());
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
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.textSecondary());
    painter.drawEllipse(shown.back(), 1.5, 1.5);
}

}  // namespace plovermarch
