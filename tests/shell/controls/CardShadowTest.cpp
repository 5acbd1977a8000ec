#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include "shell/controls/CardShadow.h"

namespace plovermarch {
namespace {

// How far below a card, in logical pixels, its shadow still darkens a white page, when drawn at
// the given device pixel ratio.
double shadowReachBelow(double devicePixelRatio) {
    QWidget page;
    page.resize(200, 200);
    page.setAutoFillBackground(true);
    page.setPalette(QPalette(Qt::white));
    auto* card = new QWidget(&page);
    card->setGeometry(50, 40, 100, 60);
    card->setAutoFillBackground(true);
    card->setGraphicsEffect(new CardShadow(0.3, 15, QPointF(0, 8), card));

    QImage image(page.size() * devicePixelRatio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    page.render(&painter);
    painter.end();
    int reach = 0;
    for (int y = card->geometry().bottom() + 1; y < page.height(); ++y) {
        const QPoint device = (QPointF(100, y) * devicePixelRatio).toPoint();
        if (qGray(image.pixel(device)) < 250) reach = y - card->geometry().bottom();
    }
    return reach;
}

TEST(CardShadow, FadesOverTheSameDistanceOnAHighDensityScreen) {
    const double reach = shadowReachBelow(1);
    EXPECT_GE(reach, 20) << "a soft shadow, not a band";
    EXPECT_NEAR(shadowReachBelow(2), reach, 2);
}

}  // namespace
}  // namespace plovermarch
