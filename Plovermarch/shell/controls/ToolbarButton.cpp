/*
 * Paints a tool button from two amounts, on and pressed, each with its own animation. A change of
 * state goes through animate(); currentLook() then takes the animated value while one runs and the
 * actual state otherwise, and paintEvent() draws from that look. The animations thus only bridge
 * the way to a state that already holds. A symbol, once set, replaces the text in both measuring
 * and painting.
 */
#include "shell/controls/ToolbarButton.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include "shell/theme/Symbols.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {

ToolbarButton::ToolbarButton(QWidget* parent) : ToolbarButton(ThemeManager::shared(), parent) {}

// The theme is used through a reference on every paint, so it must outlive the button.
ToolbarButton::ToolbarButton(ThemeManager& theme, QWidget* parent) : QToolButton(parent), theme_(theme) {
    setAutoRaise(true);
    setCursor(Qt::ArrowCursor);
    onAnimation_.setDuration(FCPToolbarButtonStyle::onAnimationMs);
    QEasingCurve spring;
    spring.setCustomType(&FCPToolbarButtonStyle::onSpring);
    onAnimation_.setEasingCurve(spring);
    pressAnimation_.setDuration(FCPToolbarButtonStyle::pressAnimationMs);
    pressAnimation_.setEasingCurve(QEasingCurve::InOutQuad);
    for (QVariantAnimation* animation : {&onAnimation_, &pressAnimation_}) {
        connect(animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }
    connect(this, &QAbstractButton::pressed, this, [this] { animate(pressAnimation_, 1); });
    connect(this, &QAbstractButton::released, this, [this] { animate(pressAnimation_, 0); });
    connect(&theme_, &ThemeManager::accentColorChanged, this, [this] { update(); });
}

void ToolbarButton::setOn(bool on) {
    // Without this return, setting the same state again would replay the animation from the
    // opposite end.
    if (on == on_) {
        return;
    }
    on_ = on;
    animate(onAnimation_, on ? 1 : 0);
}

void ToolbarButton::setSymbol(const std::string& name, QSize frame) {
    symbol_ = name;
    symbolFrame_ = frame;
    updateGeometry();
    update();
}

// Moves an amount to `target`, which must be 0 or 1. An animation at rest starts from the other
// end, 1 - target. One under way starts from its present value: a press released at 0.4 runs from
// 0.4 back to 0 without a jump.
void ToolbarButton::animate(QVariantAnimation& animation, double target) {
    // State and value are taken before stop(), after which the animation no longer counts as
    // running.
    const bool running = animation.state() == QAbstractAnimation::Running;
    const double from = running ? animation.currentValue().toDouble() : 1 - target;
    animation.stop();
    update();
    if (!isVisible()) {
        return;  // nothing to watch: the end state shows at once
    }
    animation.setStartValue(from);
    animation.setEndValue(target);
    animation.start();
}

bool ToolbarButton::isAnimating() const {
    return onAnimation_.state() == QAbstractAnimation::Running ||
           pressAnimation_.state() == QAbstractAnimation::Running;
}

FCPToolbarButtonStyle::Look ToolbarButton::currentLook() const {
    // A stopped animation's value is not used, because it can be out of date: a state changed
    // while the button was hidden never ran through it.
    const double on = onAnimation_.state() == QAbstractAnimation::Running ? onAnimation_.currentValue().toDouble()
                                                                            : (on_ ? 1.0 : 0.0);
    const double press = pressAnimation_.state() == QAbstractAnimation::Running
                             ? pressAnimation_.currentValue().toDouble()
                             : (isDown() ? 1.0 : 0.0);
    return FCPToolbarButtonStyle::look(on, press, theme_.accentColor(), Palette::current());
}

QSize ToolbarButton::labelSize() const {
    if (!symbol_.empty()) {
        return symbolFrame_;
    }
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()), metrics.height()};
}

QSize ToolbarButton::sizeHint() const {
    const QSize label = labelSize();
    // A symbol of 14 by 14 gives a button of 30 by 26, with 8 pixels on either side and 6 above
    // and below.
    return {label.width() + 2 * static_cast<int>(FCPToolbarButtonStyle::horizontalPadding),
            label.height() + 2 * static_cast<int>(FCPToolbarButtonStyle::verticalPadding)};
}

void ToolbarButton::paintEvent(QPaintEvent*) {
    const FCPToolbarButtonStyle::Look look = currentLook();
    QPainter painter(this);
    if (!isEnabled()) {
        // Set before anything is drawn, so background and label fade together.
        painter.setOpacity(0.5);
    }
    const QRectF bounds(rect());
    FCPToolbarButtonStyle::paintBackground(painter, bounds, look);
    // paintBackground() restores the painter before it returns, so the same scaling is applied
    // again for the label to shrink with its background.
    painter.translate(bounds.center());
    painter.scale(look.scale, look.scale);
    painter.translate(-bounds.center());
    if (!symbol_.empty()) {
        const QSizeF frame(symbolFrame_);
        // The frame is centred: in a button of 30 by 26, a symbol of 14 by 14 has its top left
        // corner at (8, 6) before scaling.
        Symbols::paint(painter, symbol_, QRectF(bounds.center() - QPointF(frame.width(), frame.height()) / 2, frame),
                       look.foreground);
        return;
    }
    painter.setFont(font());
    painter.setPen(look.foreground);
    painter.drawText(bounds, Qt::AlignCenter, text());
}

void ToolbarButton::changeEvent(QEvent* event) {
    // The colours come from Palette::current() and not from the widget's own palette, so a palette
    // change serves here as the cue to read them again. A new font changes the size of a text
    // label.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
    QToolButton::changeEvent(event);
}

}  // namespace plovermarch
