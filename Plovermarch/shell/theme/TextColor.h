#pragma once
// Gives a label (or any widget drawing with its foreground role) its text colour, whatever
// background it stands on. Views call it from refresh(), so a change of appearance recolours
// them. Main thread only.

#include <QColor>
#include <QWidget>

namespace plovermarch {

void setTextColor(QWidget& widget, const QColor& color);

}  // namespace plovermarch
