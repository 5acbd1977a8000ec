/*
 * Fills itself with the background, then covers the bottom pixel row with the hairline; the fixed
 * vertical policy holds it at its hinted height.
 */
#include "screens/history/HairlineBar.h"

#include <QPainter>

#include "shell/theme/Palette.h"

namespace plovermarch {

HairlineBar::HairlineBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void HairlineBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Palette colors = Palette::current();
    painter.fillRect(rect(), colors.background());
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors.hairline());
}

}  // namespace plovermarch
