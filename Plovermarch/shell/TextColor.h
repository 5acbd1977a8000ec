#pragma once
// Gives a label (or any widget drawing with the window-text role) its text colour. Views call it
// from refresh(), so a change of appearance recolours them. Main thread only.

#include <QColor>
#include <QWidget>

namespace plovermarch {

void setTextColor(QWidget& widget, const QColor& color);

}  // namespace plovermarch
