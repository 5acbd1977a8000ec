#pragma once
// The shadow under a card: black at the given opacity, offset, and blurred as a shadow of the
// given radius is (a Gaussian of that standard deviation, in logical pixels). A plain
// drop-shadow effect blurs over about half that, and in device pixels, so on a high-density
// screen its shadow shrinks into a hard band below the card. Main thread only.

#include <QGraphicsDropShadowEffect>

namespace plovermarch {

class CardShadow : public QGraphicsDropShadowEffect {
    Q_OBJECT
public:
    CardShadow(double opacity, double radius, QPointF offset, QObject* parent = nullptr);

protected:
    void draw(QPainter* painter) override;

private:
    double radius_;
};

}  // namespace plovermarch
