/*
 * Paints a single line of text, choosing the font size and the cut afresh from the current width
 * on each call, so resizing needs no cached state to be refreshed. Size hints use the full font,
 * not the shrunken one, so a layout is asked for the room the unshortened text needs.
 */
#include "screens/shared/OneLineLabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace plovermarch {

OneLineLabel::OneLineLabel(Qt::TextElideMode elide, double minimumScale, QWidget* parent)
    : QWidget(parent), elide_(elide), minimumScale_(minimumScale) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void OneLineLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    updateGeometry();
    update();
}

void OneLineLabel::setColor(const QColor& color) {
    color_ = color;
    update();
}

QSize OneLineLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    // Rounded up, because a width cut to whole pixels could be just too narrow for the text and
    // make it shrink or elide.
    return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))),
                 static_cast<int>(std::ceil(metrics.height())));
}

QSize OneLineLabel::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

QFont OneLineLabel::fittedFont() const {
    QFont font = this->font();
    const int fullSize = font.pixelSize();
    // A font sized in points reports a pixel size of -1 and is returned unscaled.
    if (fullSize <= 0) return font;
    const int smallest = static_cast<int>(std::ceil(fullSize * minimumScale_));
    // The smallest size is the fallback and is not measured: 20 pixels at a scale of 0.75 tries 20
    // down to 16, then settles for 15 and leaves the rest to eliding. At a scale of 1 the loop
    // does not run.
    for (int size = fullSize; size > smallest; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(text_) <= width()) return font;
    }
    font.setPixelSize(std::max(1, smallest));
    return font;
}

QString OneLineLabel::shownText() const {
    return QFontMetricsF(fittedFont()).elidedText(text_, elide_, width());
}

void OneLineLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

void OneLineLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(fittedFont());
    painter.setPen(color_);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}

}  // namespace plovermarch
