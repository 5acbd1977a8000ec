/*
 * Paints a symbol around the centre of a widget whose size is fixed at construction, so changing
 * colour or angle only needs a repaint.
 */
#include "screens/shared/SymbolLabel.h"

#include <QPainter>

#include "shell/theme/Symbols.h"

namespace plovermarch {

SymbolLabel::SymbolLabel(std::string name, int symbolSize, QSize frame, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), symbolSize_(symbolSize) {
    setFixedSize(frame);
    // Mouse events pass to the widget beneath, so a symbol laid over a clickable parent does not
    // swallow its clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolLabel::setColor(const QColor& color) {
    color_ = color;
    update();
}

void SymbolLabel::setRotation(double degrees) {
    rotation_ = degrees;
    update();
}

void SymbolLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre = QRectF(rect()).center();
    // The origin moves to the centre before rotating; in the opposite order the symbol would swing
    // around the top-left corner.
    painter.translate(centre);
    painter.rotate(rotation_);
    const double half = symbolSize_ / 2.0;
    Symbols::paint(painter, name_, QRectF(-half, -half, symbolSize_, symbolSize_), color_);
}

}  // namespace plovermarch
