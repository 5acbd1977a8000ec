#pragma once
// Shows a named symbol, tinted, at a square size in a label, sharp at the label's pixel ratio.
// Views call it from refresh(), so accent and appearance changes retint it. Main thread only.

#include <QColor>
#include <QLabel>
#include <string_view>

namespace plovermarch {

void showSymbol(QLabel& label, std::string_view name, const QColor& color, int size);

}  // namespace plovermarch
