#pragma once
// The fonts of every screen, sized in logical pixels. The system font is the application's
// font; digits that must line up (live numbers, chart values) use a face whose digits are all
// one width.

#include <QFont>

namespace plovermarch::Fonts {

QFont system(int pixelSize, QFont::Weight weight = QFont::Normal);
// DejaVu Sans: its digits are tabular.
QFont monospacedDigits(int pixelSize, QFont::Weight weight = QFont::Normal);
// DejaVu Sans Mono: every character one width, for status lines and figures set in columns.
QFont monospaced(int pixelSize, QFont::Weight weight = QFont::Normal);

}  // namespace plovermarch::Fonts
