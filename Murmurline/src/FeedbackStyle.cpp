#include "FeedbackStyle.h"

namespace murmurline::FeedbackStyle {
namespace {

QFont sized(int pixels, QFont::Weight weight = QFont::Normal) {
    QFont font;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

}  // namespace

QFont headline() { return sized(13, QFont::DemiBold); }
QFont body() { return sized(13); }
QFont callout() { return sized(12); }
QFont caption() { return sized(11); }
QFont title3() { return sized(15); }

QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

QColor secondaryText(const QPalette& palette) { return palette.color(secondaryTextRole); }
QColor faintLine(const QPalette& palette) {
    return withOpacity(palette.color(QPalette::WindowText), 0.16);
}
QColor failureRed() { return QColor(0xFF, 0x3B, 0x30); }

}  // namespace murmurline::FeedbackStyle
