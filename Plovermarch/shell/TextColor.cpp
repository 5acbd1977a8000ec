/*
 * Changes one palette role, and leaves the widget's palette untouched when that colour is already
 * set.
 */
#include "shell/TextColor.h"

#include <QPalette>

namespace plovermarch {

void setTextColor(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    if (palette.color(QPalette::WindowText) == color) return;
    palette.setColor(QPalette::WindowText, color);
    widget.setPalette(palette);
}

}  // namespace plovermarch
