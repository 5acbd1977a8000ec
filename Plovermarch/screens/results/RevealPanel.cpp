/*
 * Animates one number, the open fraction, and leaves the rest to layout: setFraction() stores it
 * and calls updateGeometry(), the parent's layout asks heightForWidth() again, and the new size
 * arrives in resizeEvent(). The content is laid out at its full height throughout, so the panel's
 * edge uncovers it rather than squeezing it.
 */
#include "screens/results/RevealPanel.h"

#include <QEvent>
#include <cmath>

namespace plovermarch {

RevealPanel::RevealPanel(QWidget* content, QWidget* parent) : QWidget(parent), content_(content) {
    content_->setParent(this);
    // The content is placed by hand, so its layout changes must reach ours.
    content_->installEventFilter(this);
    // Not Fixed: a box layout caps a fixed item at its size hint, below its height for width.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    animation_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setFraction(value.toDouble()); });
    connect(&animation_, &QVariantAnimation::finished, this, [this] {
        setFraction(open_ ? 1 : 0);
        emit finished();
    });
    setVisible(false);
}

void RevealPanel::setOpen(bool open, int durationMs) {
    open_ = open;
    animation_.stop();
    if (open) setVisible(true);
    if (durationMs <= 0) {
        setFraction(open ? 1 : 0);
        emit finished();
        return;
    }
    animation_.setDuration(durationMs);
    animation_.setStartValue(fraction_);
    animation_.setEndValue(open ? 1.0 : 0.0);
    animation_.start();
}

void RevealPanel::setFraction(double fraction) {
    fraction_ = fraction;
    setVisible(fraction_ > 0);
    updateGeometry();
}

int RevealPanel::contentHeight(int width) const {
    return content_->hasHeightForWidth() ? content_->heightForWidth(width)
                                         : content_->sizeHint().height();
}

// At fraction 0.25 a content height of 200 gives 50.
int RevealPanel::heightForWidth(int width) const {
    return static_cast<int>(std::lround(fraction_ * contentHeight(width)));
}

QSize RevealPanel::sizeHint() const {
    const QSize content = content_->sizeHint();
    return QSize(content.width(), static_cast<int>(std::lround(fraction_ * content.height())));
}

QSize RevealPanel::minimumSizeHint() const { return QSize(0, 0); }

void RevealPanel::resizeEvent(QResizeEvent*) {
    content_->setGeometry(0, 0, width(), contentHeight(width()));
}

bool RevealPanel::eventFilter(QObject* watched, QEvent* event) {
    // The content can change its height while the panel's size stays the same; no resize follows
    // then, so it is placed again here.
    if (watched == content_ && event->type() == QEvent::LayoutRequest) {
        content_->setGeometry(0, 0, width(), contentHeight(width()));
        updateGeometry();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace plovermarch

