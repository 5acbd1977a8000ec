#pragma once
// The look of a toolbar button: filled with the accent and labelled in white when on, a light
// grey fill and the primary text colour when off; darker and shrunk to 95 % while pressed;
// a 4-pixel rounded rectangle with a faint outline. Pure: ToolbarButton paints with it.

#include <QColor>
#include <QMarginsF>
#include <QPainter>
#include <QRectF>

#include "shell/theme/Palette.h"

namespace plovermarch {

struct FCPToolbarButtonStyle {
    static constexpr double horizontalPadding = 8;
    static constexpr double verticalPadding = 6;
    static constexpr double cornerRadius = 4;
    static constexpr double pressedScale = 0.95;
    static constexpr int pressAnimationMs = 100;
    // Switching on or off moves as a spring of response 0.3 s and damping fraction 0.5, run
    // until it has settled to a thousandth: ln 1000 / (0.5 · 2π / 0.3 s) ≈ 0.66 s.
    static constexpr double springResponseSeconds = 0.3;
    static constexpr double springDampingFraction = 0.5;
    static constexpr int onAnimationMs = 660;
    // The spring's way from 0 to 1 at `progress` (0 to 1) of onAnimationMs: past 1 once, then
    // back, as a custom easing curve.
    static qreal onSpring(qreal progress);

    // What is drawn for a state. `on` and `pressed` run from 0 to 1 (animated in between; `on`
    // may overshoot a little, as a spring does).
    struct Look {
        QColor fill;
        QColor pressOverlay;  // black at 0.2 while pressed, over the fill
        QColor outline;
        QColor foreground;
        double scale = 1;
    };
    static Look look(double on, double pressed, const QColor& accent, const Palette& palette);

    // Paints the background layers and the outline of the look into bounds, scaled about the
    // centre; the caller draws the label inside with the look's foreground and scale.
    static void paintBackground(QPainter& painter, const QRectF& bounds, const Look& look);
};

}  // namespace plovermarch
