/*
 * Renders the tinted icon into a pixmap, which the label holds unchanged until the next call.
 */
#include "shell/controls/SymbolLabel.h"

#include "shell/theme/Symbols.h"

namespace plovermarch {

void showSymbol(QLabel& label, std::string_view name, const QColor& color, int size) {
    label.setPixmap(Symbols::icon(name, color).pixmap(QSize(size, size), label.devicePixelRatioF()));
}

}  // namespace plovermarch
