/*
 * Paints a filled circle across a widget fixed to the given diameter; the pen is off so that no
 * outline rings the colour.
 */
#include "shell/controls/ColorDot.h"

#include <QPainter>

namespace plovermarch {

ColorDot::ColorDot(QColor color, int diameter, QWidget* parent) : QWidget(parent), color_(color) {
    setFixedSize(diameter, diameter);
}

void ColorDot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    painter.drawEllipse(QRectF(rect()));
}

}  // namespace plovermarch
