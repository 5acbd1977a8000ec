#include "shell/theme/TextColor.h"

#include <QPalette>

namespace plovermarch {

void setTextColor(QWidget& widget, const QColor& color) {
    // A widget on a Base or Button background would otherwise draw its text in Text or
    // ButtonText.
    widget.setForegroundRole(QPalette::WindowText);
    QPalette palette = widget.palette();
    if (palette.color(QPalette::WindowText) == color) return;
    palette.setColor(QPalette::WindowText, color);
    widget.setPalette(palette);
}

}  // namespace plovermarch
