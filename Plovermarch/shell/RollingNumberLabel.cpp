/*
 * Draws a number as places counted from the right, each holding a leaving and an arriving
 * character, and moves them all with one animation whose value runs from 0 to 1. setText hands a
 * change from number to number to rollTo, which restarts the animation from the positions on
 * screen; other changes go to showAtOnce, which rebuilds places_ at rest from text_. Painting
 * derives each height from the stored start and the current progress, and the end of a roll calls
 * showAtOnce to drop what has left.
 */
#include "shell/RollingNumberLabel.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace plovermarch {

namespace {

// Digits with the spaces that right-align them: "  987".
bool isNumber(const QString& text) {
    const QString digits = text.trimmed();
    // The empty check matters because all_of is true for no characters, so a blank text would
    // otherwise count as a number. A sign, point or separator makes it false.
    return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

RollingNumberLabel::RollingNumberLabel(QWidget* parent) : QWidget(parent), roll_(new QVariantAnimation(this)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    roll_->setDuration(rollMilliseconds);
    roll_->setEasingCurve(QEasingCurve::InOutQuad);
    roll_->setStartValue(0.0);
    roll_->setEndValue(1.0);
    connect(roll_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(roll_, &QAbstractAnimation::finished, this, &RollingNumberLabel::showAtOnce);
}

void RollingNumberLabel::setText(const QString& text) {
    if (text == text_) return;
    const bool rolls = isNumber(text_) && isNumber(text);
    if (rolls) {
        rollTo(text);
    } else {
        // text_ must be set first, since showAtOnce builds the places from it.
        text_ = text;
        roll_->stop();
        showAtOnce();
    }
    // The size policy is fixed, so the layout has to ask for sizeHint again when the text's width
    // changes.
    updateGeometry();
}

void RollingNumberLabel::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
}

bool RollingNumberLabel::isRolling() const { return roll_->state() == QAbstractAnimation::Running; }

qreal RollingNumberLabel::progress() const {
    // At rest everything counts as arrived, so a roll begun then starts from the final positions.
    return roll_->state() == QAbstractAnimation::Stopped ? 1.0 : roll_->currentValue().toReal();
}

qreal RollingNumberLabel::rightOffset(const QString& text, int index) const {
    // Measures the whole tail, not single characters: in "42" the 4 starts the width of "42" from
    // the right end.
    return fontMetrics().horizontalAdvance(text.mid(index));
}

void RollingNumberLabel::showAtOnce() {
    places_.clear();
    for (int i = static_cast<int>(text_.size()) - 1; i >= 0; --i) {
        places_.push_back({Glyph{}, Glyph{text_[i], rightOffset(text_, i), 0}});
    }
    update();
}

// Each place keeps rolling from where its characters are now: a character that is still the one
// arriving carries on; any other leaves from where it stands and its successor comes from below.
void RollingNumberLabel::rollTo(const QString& text) {
    const qreal p = progress();
    // The height on screen at this moment: a character coming from 1 towards 0 is at 0.5 when p is
    // 0.5, and the new roll takes it on from there.
    const auto now = [p](const Glyph& glyph, qreal toY) { return glyph.fromY + (toY - glyph.fromY) * p; };
    const std::size_t count = std::max(places_.size(), static_cast<std::size_t>(text.size()));
    std::vector<Place> places(count);
    for (std::size_t k = 0; k < count; ++k) {
        // Negative once the new text has run out: from "100" to "99" the third place gets a blank
        // arriving character, and the 1 rolls away.
        const int index = static_cast<int>(text.size()) - 1 - static_cast<int>(k);
        Glyph arriving;
        if (index >= 0) arriving = {text[index], rightOffset(text, index), 1};
        if (k < places_.size()) {
            const Place& before = places_[k];
            if (before.arriving.character == arriving.character) {
                places[k] = {{before.leaving.character, before.leaving.rightOffset, now(before.leaving, -1)},
                             {arriving.character, arriving.rightOffset, now(before.arriving, 0)}};
                continue;
            }
            places[k].leaving = {before.arriving.character, before.arriving.rightOffset, now(before.arriving, 0)};
        }
        places[k].arriving = arriving;
    }
    places_ = std::move(places);
    text_ = text;
    // start() does nothing on a running animation, so it is stopped first to begin again at 0.
    roll_->stop();
    roll_->start();
    update();
}

QSize RollingNumberLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    return {fontMetrics().horizontalAdvance(text_) + margins.left() + margins.right(),
            fontMetrics().height() + margins.top() + margins.bottom()};
}

void RollingNumberLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(color_);
    for (const Place& place : places_) {
        paintGlyph(painter, place.leaving, -1);
        paintGlyph(painter, place.arriving, 0);
    }
}

// A character fades as it moves away from its line.
void RollingNumberLabel::paintGlyph(QPainter& painter, const Glyph& glyph, qreal toY) {
    if (glyph.character.isSpace()) return;
    const qreal y = glyph.fromY + (toY - glyph.fromY) * progress();
    // Full on the line and gone one line away: at y = -0.25 the opacity is 0.75.
    const qreal opacity = 1 - std::min(1.0, std::abs(y));
    if (opacity <= 0) return;
    const QRect area = contentsRect();
    const QFontMetricsF metrics(font());
    const QPointF baseline(area.left() + area.width() - glyph.rightOffset,
                           area.top() + metrics.ascent() + y * metrics.height());
    painter.setOpacity(opacity);
    painter.drawText(baseline, QString(glyph.character));
}

void RollingNumberLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The stored offsets were measured in the old font. This also ends the movement of a roll
        // under way, as every start height becomes 0.
        showAtOnce();
        updateGeometry();
    }
}

}  // namespace plovermarch
