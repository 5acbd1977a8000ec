/*
 * Draws a black drop shadow whose blur radius is worked out again at draw time, when the painter's
 * device and its pixel ratio are known.
 */
#include "shell/controls/CardShadow.h"

#include <QPainter>

namespace plovermarch {

namespace {
// The effect's blur radius spans about two standard deviations.
constexpr double kBlurRadiusPerDeviation = 2;
}  // namespace

CardShadow::CardShadow(double opacity, double radius, QPointF offset, QObject* parent)
    : QGraphicsDropShadowEffect(parent), radius_(radius) {
    setColor(QColor::fromRgbF(0, 0, 0, static_cast<float>(opacity)));
    setBlurRadius(kBlurRadiusPerDeviation * radius);
    setOffset(offset);
}

void CardShadow::draw(QPainter* painter) {
    // A radius of 10 on a screen with ratio 2 gives 2 × 10 × 2 = 40.
    const double deviceRadius = kBlurRadiusPerDeviation * radius_ * painter->device()->devicePixelRatioF();
    if (blurRadius() != deviceRadius) setBlurRadius(deviceRadius);
    QGraphicsDropShadowEffect::draw(painter);
}

}  // namespace plovermarch
