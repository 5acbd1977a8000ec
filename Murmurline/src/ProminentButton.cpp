#include "ProminentButton.h"

#include <QPainter>

#include "FeedbackStyle.h"

namespace murmurline {

ProminentButton::ProminentButton(const QString& text, const QColor& accent, QWidget* parent)
    : QPushButton(text, parent), accent_(accent) {
    setFont(FeedbackStyle::body());
    setCursor(Qt::PointingHandCursor);
}

QSize ProminentButton::sizeHint() const {
    const QFontMetrics metrics(font());
    return {std::max(72, metrics.horizontalAdvance(text()) + 28), metrics.height() + 12};
}

void ProminentButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double opacity = !isEnabled() ? 0.4 : isDown() ? 0.8 : 1.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(FeedbackStyle::withOpacity(accent_, opacity));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    if (hasFocus()) {
        painter.setPen(QPen(FeedbackStyle::withOpacity(accent_, 0.5), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
    painter.setPen(FeedbackStyle::withOpacity(Qt::white, isEnabled() ? 1.0 : 0.6));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace murmurline
