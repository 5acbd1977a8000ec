/*
 * Paints one flat colour and then a line over the bottom pixel row; the base class's paintEvent()
 * is not called, so its own drawing does not appear.
 */
#include "shell/controls/FlatToolbar.h"

#include <QPainter>

#include "shell/theme/Palette.h"

namespace plovermarch {

FlatToolbar::FlatToolbar(const QString& title, QWidget* parent) : QToolBar(title, parent) {}

// In place of the style's gradient.
void FlatToolbar::paintEvent(QPaintEvent*) {
    const Palette palette = Palette::current();
    QPainter painter(this);
    painter.fillRect(rect(), palette.background());
    painter.fillRect(QRect(0, height() - 1, width(), 1), palette.hairline());
}

}  // namespace plovermarch
