/*
 * Holds the colour values and the one process-wide record of the applied appearance. Adaptive
 * colours choose between a light and a dark value through pick(), by the appearance the Palette
 * object was built with, while the static ones ignore it.
 */
#include "shell/theme/Palette.h"

#include "shell/theme/Color.h"

namespace plovermarch {
namespace {

Appearance appliedAppearance = Appearance::light;

QColor grey(int level) { return QColor(level, level, level); }

// Replaces the alpha, unlike withOpacity(), which multiplies the one already there.
QColor opaqueWithAlpha(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

QColor black(double opacity) { return opaqueWithAlpha(Qt::black, opacity); }
QColor white(double opacity) { return opaqueWithAlpha(Qt::white, opacity); }

}  // namespace

// The result is a snapshot: a Palette kept across a change of appearance goes on giving the old
// colours, so fetch a new one for each drawing.
Palette Palette::current() { return Palette(appliedAppearance); }

void Palette::setCurrentAppearance(Appearance appearance) { appliedAppearance = appearance; }

QColor Palette::background() const { return pick(Color::fromHex("#F4F4F4"), Color::fromHex("#1A1A1A")); }
QColor Palette::surface() const { return pick(Color::fromHex("#ECECEC"), Color::fromHex("#262626")); }
QColor Palette::surfaceRaised() const { return pick(Color::fromHex("#E2E2E2"), Color::fromHex("#2E2E2E")); }
QColor Palette::textPrimary() const { return pick(Color::fromHex("#1E1E1E"), Color::fromHex("#FFFFFF")); }
// The light value is a solid grey, the dark one translucent white that blends with what lies
// beneath: 0.65 over the dark background's 26 comes out near 175.
QColor Palette::textSecondary() const { return pick(grey(90), white(0.65)); }
QColor Palette::textTertiary() const { return pick(grey(104), white(0.40)); }
QColor Palette::textMeta() const { return pick(grey(34), white(0.40)); }
QColor Palette::hairline() const { return pick(black(0.07), white(0.10)); }
QColor Palette::tint(double opacity) const { return pick(black(opacity), white(opacity)); }
// Black in both appearances, unlike tint(), which turns white in the dark one.
QColor Palette::shade() const { return pick(black(0.081), black(0.18)); }

QColor Palette::standardOrange() const { return pick(Color::fromHex("#FF9500"), Color::fromHex("#FF9F0A")); }
QColor Palette::standardRed() const { return pick(Color::fromHex("#FF3B30"), Color::fromHex("#FF453A")); }
QColor Palette::standardGreen() const { return pick(Color::fromHex("#34C759"), Color::fromHex("#30D158")); }

// Dark textTertiary has alpha 0.40, so an opacity of 0.5 gives 0.20. Setting the alpha outright
// would make such a colour stronger instead of fainter.
QColor Palette::withOpacity(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

QColor Palette::blue() { return Color::fromHex("#66BFFF"); }
QColor Palette::green() { return Color::fromHex("#34C759"); }
QColor Palette::red() { return Color::fromHex("#FF3B30"); }
QColor Palette::defaultAccent() { return Color::fromHex("#E68033"); }

}  // namespace plovermarch
