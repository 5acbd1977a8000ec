#include "FeedbackSymbol.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <map>

namespace murmurline {
namespace {

// Each symbol is drawn in a 24 × 24 box.
using Drawing = std::function<void(QPainter&, const QColor&)>;

QPen stroke(const QColor& color, qreal width = 2.0) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawAnt(QPainter& p, const QColor& color) {
    p.setPen(stroke(color, 1.6));
    for (const qreal y : {9.5, 13.5, 17.5}) {
        p.drawLine(QPointF(8, y), QPointF(3.5, y - 2.5 + (y - 13.5) / 2));
        p.drawLine(QPointF(16, y), QPointF(20.5, y - 2.5 + (y - 13.5) / 2));
    }
    p.drawLine(QPointF(10.5, 4.5), QPointF(8.5, 1.8));
    p.drawLine(QPointF(13.5, 4.5), QPointF(15.5, 1.8));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(9.5, 3.5, 5, 4.5));
    p.drawEllipse(QRectF(9, 8, 6, 5));
    p.drawEllipse(QRectF(8, 12.5, 8, 10));
}

void drawLightbulb(QPainter& p, const QColor& color) {
    p.setPen(stroke(color, 1.8));
    p.setBrush(Qt::NoBrush);
    QPainterPath bulb;
    bulb.moveTo(9, 16.5);
    bulb.cubicTo(9, 13.5, 5, 12, 5, 8.5);
    bulb.cubicTo(5, 4.6, 8.1, 2, 12, 2);
    bulb.cubicTo(15.9, 2, 19, 4.6, 19, 8.5);
    bulb.cubicTo(19, 12, 15, 13.5, 15, 16.5);
    bulb.closeSubpath();
    p.drawPath(bulb);
    p.drawLine(QPointF(9.5, 19.5), QPointF(14.5, 19.5));
    p.drawLine(QPointF(10.5, 22.2), QPointF(13.5, 22.2));
}

void drawQuestionCircle(QPainter& p, const QColor& color) {
    p.setPen(stroke(color, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    QPainterPath hook;
    hook.moveTo(9.2, 9.5);
    hook.cubicTo(9.2, 7.6, 10.6, 6.6, 12.1, 6.6);
    hook.cubicTo(13.8, 6.6, 15, 7.8, 15, 9.2);
    hook.cubicTo(15, 11.4, 12.1, 11.6, 12.1, 14);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(12.1, 17.4), 1.25, 1.25);
}

void drawExclamation(QPainter& p, qreal top, qreal bottom) {
    p.drawLine(QPointF(12, top), QPointF(12, bottom));
    p.drawPoint(QPointF(12, bottom + 3.6));
}

void drawTriangle(QPainter& p, const QColor& color) {
    QPainterPath triangle;
    triangle.moveTo(12, 3);
    triangle.lineTo(22, 20.5);
    triangle.lineTo(2, 20.5);
    triangle.closeSubpath();
    p.setPen(stroke(color, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(triangle);
    p.setPen(stroke(color, 2.2));
    drawExclamation(p, 9, 13.8);
}

// A filled disc with `mark` cut out of it, so the mark shows whatever lies behind.
void drawDiscWithMark(QPainter& p, const QColor& color, const std::function<void()>& mark) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(stroke(Qt::black, 2.4));
    p.setBrush(Qt::NoBrush);
    mark();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void drawExclamationCircle(QPainter& p, const QColor& color) {
    drawDiscWithMark(p, color, [&] { drawExclamation(p, 6.8, 13.2); });
}

void drawCheckCircle(QPainter& p, const QColor& color) {
    drawDiscWithMark(p, color, [&] {
        p.drawPolyline(QPolygonF({QPointF(7.5, 12.3), QPointF(10.8, 15.6), QPointF(16.6, 8.8)}));
    });
}

const std::map<QString, Drawing>& drawings() {
    static const std::map<QString, Drawing> table{
        {"ant", drawAnt},
        {"lightbulb", drawLightbulb},
        {"questionmark.circle", drawQuestionCircle},
        {"exclamationmark.triangle", drawTriangle},
        {"exclamationmark.circle.fill", drawExclamationCircle},
        {"checkmark.circle.fill", drawCheckCircle},
    };
    return table;
}

}  // namespace

QPixmap feedbackSymbol(const QString& name, int size, const QColor& color, qreal devicePixelRatio) {
    const auto found = drawings().find(name);
    if (found == drawings().end()) return {};
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 24.0, size / 24.0);
    found->second(painter, color);
    return pixmap;
}

}  // namespace murmurline
