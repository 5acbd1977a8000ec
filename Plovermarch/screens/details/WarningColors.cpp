/*
 * Supplies fixed warning colours; only the text colour depends on whether the palette is light.
 */
#include "screens/details/WarningColors.h"

#include "shell/theme/Color.h"

namespace plovermarch {

QColor warningOrange() { return Color::fromHex("#FF9F0A"); }

QColor warningTextColor(const Palette& palette, const QColor& onDark) {
    return palette.isLight() ? Color::fromHex("#9A5600") : onDark;
}

}  // namespace plovermarch
