/*
 * Draws the card's surface behind its child widgets. The fill is held as a pointer to a Palette
 * getter instead of a colour, so after a change of appearance a repaint is enough.
 */
#include "shell/controls/RoundedPanel.h"

#include <QPainter>
#include <QPainterPath>

namespace plovermarch {

RoundedPanel::RoundedPanel(Fill fill, double cornerRadius, QWidget* parent)
    : QWidget(parent), fill_(fill), cornerRadius_(cornerRadius) {}

void RoundedPanel::paintEvent(QPaintEvent*) {
    const Palette palette = Palette::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 1-pixel outline lies on pixel centres, inside the widget.
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(outline, cornerRadius_, cornerRadius_);
    // The parentheses are needed because a call binds tighter than `.*`. fill_ must not be null.
    painter.fillPath(path, (palette.*fill_)());
    painter.setPen(QPen(palette.hairline(), 1));
    painter.drawPath(path);
}

}  // namespace plovermarch
