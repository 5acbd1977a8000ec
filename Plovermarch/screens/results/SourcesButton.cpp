/*
 * Keeps one flag, showSources_, in step with a popup window. A click on the button flips it
 * through setShowSources(), which opens or closes the popup and emits the change; a popup that
 * hides for another reason calls the same method from its hideEvent(). The early return on an
 * unchanged flag ends that loop, so one closing is reported once.
 */
#include "screens/results/SourcesButton.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <utility>

#include "screens/results/SourcesList.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"

namespace plovermarch {

// A popup frame under the button. A press outside closes it; a press on the button itself
// only closes it, so that click does not open it again.
class SourcesButton::Popover : public QFrame {
public:
    Popover(const std::vector<Citation>& citations, SourcesButton* anchor)
        : QFrame(anchor, Qt::Popup), anchor_(anchor) {
        // Closing deletes the popover, so the button must not keep its pointer past close().
        setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new SourcesList(citations, this));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint onAnchor = anchor_->mapFromGlobal(event->globalPosition().toPoint());
        if (!rect().contains(event->position().toPoint()) && anchor_->rect().contains(onAnchor)) {
            // Qt would otherwise replay the closing press to the button beneath, and the resulting
            // click would open a new popover.
            setAttribute(Qt::WA_NoMouseReplay);
        }
        QFrame::mousePressEvent(event);
    }
    void paintEvent(QPaintEvent*) override {
        const Palette palette = Palette::current();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette.hairline(), 1));
        painter.setBrush(palette.surfaceRaised());
        // The half-pixel inset keeps the 1-wide outline inside the widget and on whole pixels.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
    void hideEvent(QHideEvent* event) override {
        QFrame::hideEvent(event);
        anchor_->setShowSources(false);
    }

private:
    SourcesButton* anchor_;
};

SourcesButton::SourcesButton(std::vector<Citation> citations, QWidget* parent)
    : PlainButton(parent), citations_(std::move(citations)) {
    setText(tr("Sources"));
    setFont(Fonts::system(11, QFont::Medium));
    setSymbol("info.circle", 11, SymbolSide::leading, 5);
    connect(this, &QAbstractButton::clicked, this, [this] { setShowSources(!showSources_); });
    refresh();
}

QWidget* SourcesButton::popover() const { return popover_; }

void SourcesButton::setShowSources(bool show) {
    if (show == showSources_) return;
    showSources_ = show;
    if (show) {
        openPopover();
    } else if (popover_) {
        // The pointer is cleared first because close() leads to hideEvent(), which calls back into
        // setShowSources().
        Popover* closing = std::exchange(popover_, nullptr);
        closing->close();
    }
    emit showSourcesChanged(show);
}

void SourcesButton::openPopover() {
    popover_ = new Popover(citations_, this);
    // Sized before it is placed, since centring needs its width: 360 wide under a button 80 wide,
    // it starts 140 to the left of the button's left edge.
    popover_->adjustSize();
    const QPoint below = mapToGlobal(QPoint(width() / 2, height()));
    popover_->move(below.x() - popover_->width() / 2, below.y());
    popover_->show();
}

void SourcesButton::refresh() {
    setColor(Palette::current().textSecondary());
}

void SourcesButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    PlainButton::changeEvent(event);
}

}  // namespace plovermarch
