/*
 * Draws a text button in one of two roles and gives it window-wide shortcut keys. A key press goes
 * through click(), so listeners receive the same clicked signal as from the mouse. Colours are
 * read at paint time, which is why an accent change only needs a repaint.
 */
#include "shell/controls/ActionButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QShortcut>

#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {

namespace {
constexpr int kPaddingX = 16;
constexpr int kPaddingY = 6;
constexpr double kCornerRadius = 7;
}  // namespace

ActionButton::ActionButton(const QString& text, Role role, QWidget* parent)
    : QAbstractButton(parent), role_(role) {
    setText(text);
    setFont(Fonts::system(13, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (role == Role::defaultAction) {
        // Return is the main key and Enter the one on the keypad; Qt treats them as different
        // keys.
        addShortcut(Qt::Key_Return);
        addShortcut(Qt::Key_Enter);
    } else {
        addShortcut(Qt::Key_Escape);
    }
    connect(&ThemeManager::shared(), &ThemeManager::accentColorChanged, this,
            qOverload<>(&QWidget::update));
}

void ActionButton::addShortcut(Qt::Key key) {
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &QAbstractButton::click);
}

QSize ActionButton::sizeHint() const {
    // The size policy is fixed, so layouts use exactly this size: a text 50 pixels wide gives a
    // button of 50 + 2 × 16 = 82.
    return {fontMetrics().horizontalAdvance(text()) + 2 * kPaddingX,
            fontMetrics().height() + 2 * kPaddingY};
}

void ActionButton::paintEvent(QPaintEvent*) {
    const Palette palette = Palette::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Disabled wins over pressed, and the opacity fades fill, outline and text alike.
    if (!isEnabled()) painter.setOpacity(0.4);
    else if (isDown()) painter.setOpacity(0.7);
    QPainterPath shape;
    // The half-pixel inset keeps the outline, which is centred on the path, inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    if (role_ == Role::defaultAction) {
        painter.fillPath(shape, ThemeManager::shared().accentColor());
        painter.setPen(Qt::white);
    } else {
        painter.fillPath(shape, palette.tint(0.06));
        painter.setPen(QPen(palette.hairline(), 0.5));
        painter.drawPath(shape);
        painter.setPen(palette.textPrimary());
    }
    painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace plovermarch
