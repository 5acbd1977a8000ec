/*
 * Sizes itself to one line of text plus margins and paints that text in a capsule. The font is set
 * on the widget, so sizeHint() measures with the font the painter later draws with. No colour is
 * stored.
 */
#include "screens/history/CapsuleBadge.h"

#include <QFontMetrics>
#include <QPainter>

#include "shell/theme/Palette.h"

namespace plovermarch {

namespace {

constexpr int horizontalMargin = 6;
constexpr int verticalMargin = 2;

}  // namespace

CapsuleBadge::CapsuleBadge(QString text, QFont font, Look look, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), look_(look) {
    setFont(font);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize CapsuleBadge::sizeHint() const {
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text_) + 2 * horizontalMargin,
                 metrics.height() + 2 * verticalMargin);
}

void CapsuleBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Palette colors = Palette::current();
    // Half a pixel in on each side puts the 1 px outline on whole pixels. A badge 20 px high gets
    // a capsule 19 px high, and half of that, 9.5, as radius makes the ends full half circles.
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = capsule.height() / 2;
    if (look_ == Look::filled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.surfaceRaised());
    } else {
        painter.setPen(QPen(colors.hairline(), 1));
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawRoundedRect(capsule, radius, radius);
    painter.setPen(look_ == Look::filled ? colors.textSecondary() : colors.textTertiary());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text_);
}

}  // namespace plovermarch
