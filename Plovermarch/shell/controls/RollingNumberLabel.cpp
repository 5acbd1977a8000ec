/*
 * Rolls from one number to the next, character by character, with a single progress from 0 to 1
 * shared by all places. setText() chooses between rollTo() and showAtOnce(); the animation itself
 * only asks for repaints, and paintGlyph() derives position and opacity from its progress. Places
 * are counted from the right, so units stay matched with units when a number gains a digit. When
 * the roll finishes, showAtOnce() rebuilds the places without the characters that left.
 */
#include "shell/controls/RollingNumberLabel.h"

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
    // A sign, a decimal point or a space between digits makes the text no number, so "-5" is shown
    // without a roll.
    return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

qreal RollingNumberLabel::Glyph::y(qreal progress, qreal toY) const {
    // The share of the glyph's own way that is done: one that set off at 0.6 is halfway at 0.8 and
    // arrives at 1 like the others. A start at 1 counts as arrived, which avoids a division by
    // zero.
    const qreal travelled = fromProgress >= 1 ? 1 : std::clamp((progress - fromProgress) / (1 - fromProgress), 0.0, 1.0);
    return fromY + (toY - fromY) * travelled;
}

// A character fades as it moves away from its line.
qreal RollingNumberLabel::Glyph::opacity(qreal progress, qreal toY) const {
    // At a quarter of a line's distance the opacity is 0.75, and from a whole line on it is 0.
    // Spaces are not drawn.
    return character.isSpace() ? 0 : 1 - std::min(1.0, std::abs(y(progress, toY)));
}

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
        text_ = text;
        // stop() does not emit finished(), so the places are rebuilt by the call below.
        roll_->stop();
        showAtOnce();
    }
    updateGeometry();
}

void RollingNumberLabel::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
}

bool RollingNumberLabel::isRolling() const { return roll_->state() != QAbstractAnimation::Stopped; }

qreal RollingNumberLabel::progress() const { return isRolling() ? roll_->currentValue().toReal() : 1.0; }

qreal RollingNumberLabel::rightOffset(const QString& text, int index) const {
    return fontMetrics().horizontalAdvance(text.mid(index));
}

void RollingNumberLabel::showAtOnce() {
    places_.clear();
    for (int i = static_cast<int>(text_.size()) - 1; i >= 0; --i) {
        // The leaving glyph is a blank, and the arriving one starts at its goal, so it stands
        // still whatever the progress is.
        places_.push_back({Glyph{}, Glyph{text_[i], rightOffset(text_, i), 0, 0}});
    }
    update();
}

// A place whose character is still the one arriving carries on. In any other, what shows most
// (the character arriving or the one leaving) leaves from where it stands, and the new
// character comes from below; both get there when the roll ends.
void RollingNumberLabel::rollTo(const QString& text) {
    const bool rolling = isRolling();
    // At rest progress() reports 1, but the roll started below begins at 0.
    const qreal p = rolling ? progress() : 0;
    const std::size_t count = std::max(places_.size(), static_cast<std::size_t>(text.size()));
    // This never removes a place: from "100" to "99" the third place stays, so that its 1 can
    // leave while a blank arrives.
    places_.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        const int index = static_cast<int>(text.size()) - 1 - static_cast<int>(k);
        Glyph arriving{u' ', 0, 1, p};
        if (index >= 0) arriving = {text[index], rightOffset(text, index), 1, p};
        Place& place = places_[k];
        if (place.arriving.character == arriving.character) continue;
        // At 0.2 of a fresh roll the arriving glyph is at 0.8 with opacity 0.2, and the leaving
        // one at -0.2 with opacity 0.8. A change at that moment carries the old character on from
        // -0.2 and drops the one that had barely appeared.
        const bool arrivingShowsMore = place.arriving.opacity(p, 0) >= place.leaving.opacity(p, -1);
        const Glyph& shown = arrivingShowsMore ? place.arriving : place.leaving;
        // `shown` may refer to place.arriving, so the leaving glyph must be written before the
        // next line overwrites it.
        place.leaving = {shown.character, shown.rightOffset, shown.y(p, arrivingShowsMore ? 0 : -1), p};
        place.arriving = arriving;
    }
    text_ = text;
    // A running roll is not restarted, or a stream of quick changes would keep putting off its
    // end.
    if (!rolling) roll_->start();
    update();
}

// text_ is already the new text while a roll runs, so the size changes at its start.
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

void RollingNumberLabel::paintGlyph(QPainter& painter, const Glyph& glyph, qreal toY) {
    const qreal p = progress();
    const qreal opacity = glyph.opacity(p, toY);
    if (opacity <= 0) return;
    const QRect area = contentsRect();
    const QFontMetricsF metrics(font());
    // Measured from the right edge, so the digits keep to that side if the label is wider than its
    // text. The vertical position is a baseline, hence the ascent.
    const QPointF baseline(area.left() + area.width() - glyph.rightOffset,
                           area.top() + metrics.ascent() + glyph.y(p, toY) * metrics.height());
    painter.setOpacity(opacity);
    painter.drawText(baseline, QString(glyph.character));
}

void RollingNumberLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The kept offsets were measured in the old font. Measuring them again also puts a roll
        // under way straight into its end position.
        showAtOnce();
        updateGeometry();
    }
}

}  // namespace plovermarch
