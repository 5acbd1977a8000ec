/*
 * Fills the whole widget with one colour; the constructor fixes the thickness at one pixel and
 * lets the length expand, so the widget's own shape is the line.
 */
#include "shell/controls/HairlineRule.h"

#include <QPainter>

#include "shell/theme/Palette.h"

namespace plovermarch {

HairlineRule::HairlineRule(Qt::Orientation orientation, QWidget* parent) : QWidget(parent) {
    if (orientation == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

void HairlineRule::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Palette::current().hairline());
}

}  // namespace plovermarch
