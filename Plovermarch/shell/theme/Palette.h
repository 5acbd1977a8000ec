#pragma once
// The colours of every screen: fixed colours, and adaptive ones resolved for an appearance.
// Views draw with Palette::current() (the applied appearance); the dark-only share card asks for
// Palette(Appearance::dark). Main thread only.

#include <QColor>

#include "shell/theme/Appearance.h"

namespace plovermarch {

class Palette {
public:
    explicit Palette(Appearance appearance) : appearance_(appearance) {}

    // The palette of the appearance the application applies now (light until one is applied).
    static Palette current();
    // Called only when the application applies an appearance.
    static void setCurrentAppearance(Appearance appearance);

    Appearance appearance() const { return appearance_; }
    bool isLight() const { return appearance_ == Appearance::light; }

    QColor background() const;
    QColor surface() const;
    QColor surfaceRaised() const;
    QColor textPrimary() const;
    QColor textSecondary() const;
    QColor textTertiary() const;
    QColor textMeta() const;
    QColor hairline() const;
    // Black (light) or white (dark) at the given opacity.
    QColor tint(double opacity) const;
    QColor shade() const;
    // The desktop's standard signal colours, a shade lighter in the dark appearance.
    QColor standardOrange() const;
    QColor standardRed() const;
    QColor standardGreen() const;

    // The colour with its opacity multiplied by the given one ("textSecondary at opacity 0.2").
    static QColor withOpacity(QColor color, double opacity);

    static QColor blue();
    static QColor green();
    static QColor red();
    static QColor defaultAccent();

private:
    QColor pick(const QColor& light, const QColor& dark) const { return isLight() ? light : dark; }

    Appearance appearance_;
};

}  // namespace plovermarch
