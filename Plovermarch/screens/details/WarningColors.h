#pragma once
// The colours of the Details tab's warnings and of the SLC cliff: the warning orange, and the
// text colour that reads on the applied appearance's surfaces. Main thread only.

#include <QColor>

#include "shell/theme/Palette.h"

namespace plovermarch {

// "#FF9F0A", the same in both appearances.
QColor warningOrange();
// A warning text's colour: `onDark` over dark surfaces; over light ones, where orange and pale
// amber are hard to read, a dark amber.
QColor warningTextColor(const Palette& palette, const QColor& onDark);

}  // namespace plovermarch
