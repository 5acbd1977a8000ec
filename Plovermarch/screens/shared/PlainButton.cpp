/*
 * Draws a clickable text with an optional symbol, leaving clicks, keys and the pressed state to
 * QAbstractButton. The size hint and the painting both reserve the symbol's size plus the spacing,
 * so the two calculations have to change together. Setters that affect the size also notify the
 * layout; the others only repaint.
 */
#include "screens/shared/PlainButton.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include "shell/theme/Symbols.h"

namespace plovermarch {

PlainButton::PlainButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    // Focus comes by Tab and not by clicking, so a mouse click does not bring up the focus ring.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PlainButton::setSymbol(std::string name, int size, SymbolSide side, int spacing) {
    symbol_ = std::move(name);
    symbolSize_ = size;
    side_ = side;
    spacing_ = spacing;
    updateGeometry();
    update();
}

// The layout is not told, since the space reserved for the symbol is the same at any angle.
void PlainButton::setSymbolRotation(double degrees) {
    rotation_ = degrees;
    update();
}

void PlainButton::setColor(const QColor& color) {
    color_ = color;
    update();
}

void PlainButton::setSymbolColor(const QColor& color) {
    symbolColor_ = color;
    update();
}

QSize PlainButton::sizeHint() const {
    const QFontMetrics metrics(font());
    const int symbolWidth = symbol_.empty() ? 0 : symbolSize_ + spacing_;
    return QSize(metrics.horizontalAdvance(text()) + symbolWidth,
                 std::max(metrics.height(), symbol_.empty() ? 0 : symbolSize_));
}

void PlainButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pressed, the label dims, as a plain button's does.
    const auto drawn = [this](QColor color) {
        // Scales the colour's own alpha, so a half-transparent colour goes from 0.5 to 0.3 and not
        // to a fixed value.
        if (isDown()) color.setAlphaF(color.alphaF() * 0.6f);
        return color;
    };
    QRect textRect = rect();
    if (!symbol_.empty()) {
        const double x = side_ == SymbolSide::leading ? 0 : width() - symbolSize_;
        const QRectF symbolRect(x, (height() - symbolSize_) / 2.0, symbolSize_, symbolSize_);
        painter.save();
        // Moving the origin to the symbol's centre makes the rotation turn it in place; the
        // rectangle is then shifted back to lie around that origin. The save and restore keep the
        // text and focus ring unrotated.
        painter.translate(symbolRect.center());
        painter.rotate(rotation_);
        Symbols::paint(painter, symbol_, symbolRect.translated(-symbolRect.center()),
                       drawn(symbolColor_.isValid() ? symbolColor_ : color_));
        painter.restore();
        // With a symbol of 12 and a spacing of 4, leading text starts at 16; in a button 100 wide,
        // a trailing symbol starts at 88 and the text area ends at 84.
        const int taken = symbolSize_ + spacing_;
        textRect.adjust(side_ == SymbolSide::leading ? taken : 0, 0,
                        side_ == SymbolSide::trailing ? -taken : 0, 0);
    }
    painter.setPen(drawn(color_));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

}  // namespace plovermarch
