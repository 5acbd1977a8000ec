#pragma once
// The look of a toolbar button: filled with the accent and labelled in white when on, a light
// grey fill and the primary text colour when off; darker and shrunk to 95 % while pressed;
// a 4-pixel rounded rectangle with a faint outline. Pure: ToolbarButton paints with it.

#include <QColor>
#include <QMarginsF>
#include <QPainter>
#include <QRectF>

#include "shell/Palette.h"

namespace plovermarch {

struct FCPToolbarButtonStyle {
    static constexpr double horizontalPadding = 8;
    static constexpr double verticalPadding = 6;
    static constexpr double cornerRadius = 4;
    static constexpr double pressedScale = 0.95;
    static constexpr int pressAnimationMs = 100;
    static constexpr int onAnimationMs = 300;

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
