/*
 * Turns two amounts, on and pressed, into colours and a scale, and paints a button's background
 * from them. look() does the mixing and paintBackground() the drawing, and nothing is kept between
 * calls. onSpring() is the curve meant for the on amount, which may therefore arrive a little
 * above 1.
 */
#include "shell/controls/FCPToolbarButtonStyle.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace plovermarch {
namespace {

// The clamp absorbs the spring's overshoot: an amount of 1.16 gives exactly `to`, so no channel
// leaves the range between the two colours.
QColor mix(const QColor& from, const QColor& to, double amount) {
    const double t = std::clamp(amount, 0.0, 1.0);
    const auto blend = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
    return QColor::fromRgbF(blend(from.redF(), to.redF()), blend(from.greenF(), to.greenF()),
                            blend(from.blueF(), to.blueF()), blend(from.alphaF(), to.alphaF()));
}

// A fixed grey of level 0.5 at alpha 0.2, the same in both appearances.
QColor offFill() { return QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.2f); }

}  // namespace

// A damped spring released at 0 and at rest, heading for 1.
qreal FCPToolbarButtonStyle::onSpring(qreal progress) {
    // The formula is still a fraction of a thousandth away from 1 here, so the end is set exactly.
    if (progress >= 1) return 1;
    const double t = progress * onAnimationMs / 1000.0;
    const double natural = 2 * std::numbers::pi / springResponseSeconds;
    const double decay = springDampingFraction * natural;
    const double damped = natural * std::sqrt(1 - springDampingFraction * springDampingFraction);
    // The sine term makes the starting speed zero. With a damping fraction of 0.5 the first peak
    // comes after about 0.17 s, at about 1.16.
    return 1 - std::exp(-decay * t) * (std::cos(damped * t) + decay / damped * std::sin(damped * t));
}

FCPToolbarButtonStyle::Look FCPToolbarButtonStyle::look(double on, double pressed, const QColor& accent,
                                                        const Palette& palette) {
    const double press = std::clamp(pressed, 0.0, 1.0);
    Look look;
    look.fill = mix(offFill(), accent, on);
    look.pressOverlay = QColor::fromRgbF(0, 0, 0, static_cast<float>(0.2 * press));
    look.outline = QColor::fromRgbF(0, 0, 0, 0.2f);
    look.foreground = mix(palette.textPrimary(), Qt::white, on);
    look.scale = 1 - (1 - pressedScale) * press;
    return look;
}

void FCPToolbarButtonStyle::paintBackground(QPainter& painter, const QRectF& bounds, const Look& look) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Moving the centre to the origin and back makes the shape shrink about its middle; scaling
    // alone would pull it towards the painter's origin.
    painter.translate(bounds.center());
    painter.scale(look.scale, look.scale);
    painter.translate(-bounds.center());
    // The outline's 1-pixel stroke lies on the shape's edge, half inside.
    const QRectF shape = bounds.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(shape, cornerRadius, cornerRadius);
    painter.fillPath(path, look.fill);
    if (look.pressOverlay.alpha() > 0) {
        painter.fillPath(path, look.pressOverlay);
    }
    painter.setPen(QPen(look.outline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

}  // namespace plovermarch
