/*
 * Builds each font from a base face and puts size and weight on it through one helper.
 */
#include "shell/theme/Fonts.h"

#include <QGuiApplication>

namespace plovermarch::Fonts {
namespace {

// Works on its own copy, so the application's font is untouched. The pixel size replaces any point
// size the base font carried.
QFont sized(QFont font, int pixelSize, QFont::Weight weight) {
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

}  // namespace

QFont system(int pixelSize, QFont::Weight weight) { return sized(QGuiApplication::font(), pixelSize, weight); }

QFont monospacedDigits(int pixelSize, QFont::Weight weight) {
    return sized(QFont("DejaVu Sans"), pixelSize, weight);
}

QFont monospaced(int pixelSize, QFont::Weight weight) {
    return sized(QFont("DejaVu Sans Mono"), pixelSize, weight);
}

}  // namespace plovermarch::Fonts
