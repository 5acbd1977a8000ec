#include "ConsentToggle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>

#include "FeedbackStyle.h"

namespace murmurline {

ConsentToggle::ConsentToggle(const QString& text, const QColor& accent, QWidget* parent)
    : QWidget(parent), checkBox_(new QCheckBox(text, this)), accent_(accent) {
    checkBox_->setFont(FeedbackStyle::callout());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->addWidget(checkBox_);
    fade_.setDuration(150);
    fade_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        level_ = value.toDouble();
        update();
    });
}

void ConsentToggle::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    fade_.stop();
    fade_.setStartValue(level_);
    fade_.setEndValue(highlighted ? 1.0 : 0.0);
    fade_.start();
}

void ConsentToggle::paintEvent(QPaintEvent*) {
    if (level_ <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(FeedbackStyle::withOpacity(accent_, 0.55 * level_), 1));
    painter.setBrush(FeedbackStyle::withOpacity(accent_, 0.12 * level_));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

}  // namespace murmurline
