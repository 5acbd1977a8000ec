/*
 * Builds the pane once in the constructor, with the message, the retry choice and the callback
 * fixed from then on, and leaves the colours to refresh(). That runs at the end of construction
 * and again on a palette change, while the background colour is read afresh at each paint. A click
 * on the button goes straight to the caller's callback.
 */
#include "shell/run/FailurePane.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "shell/controls/ActionButton.h"
#include "shell/controls/CentredRow.h"
#include "shell/controls/PaneText.h"
#include "shell/controls/SymbolLabel.h"
#include "shell/theme/Palette.h"
#include "shell/theme/TextColor.h"

namespace plovermarch {

namespace {
constexpr int kSymbolSize = 34;
constexpr int kMessageMaximumWidth = 440;
constexpr int kStandardPadding = 16;
}  // namespace

FailurePane::FailurePane(std::string message, bool canRetry, std::function<void()> onRetry,
                         QWidget* parent)
    : QWidget(parent) {
    auto* stack = new QVBoxLayout(this);
    stack->setSpacing(12);
    stack->setContentsMargins(kStandardPadding, kStandardPadding, kStandardPadding, kStandardPadding);
    // This stretch and the equal one at the end share the spare height, which keeps the content
    // centred vertically.
    stack->addStretch(1);
    symbol_ = new QLabel(this);
    symbol_->setAlignment(Qt::AlignCenter);
    stack->addWidget(symbol_);
    title_ = PaneText::line(PaneText::title3(), "Benchmark failed", this);
    stack->addWidget(title_, 0, Qt::AlignHCenter);
    message_ = PaneText::paragraph(PaneText::callout(), QString::fromStdString(message), this);
    message_->setObjectName("message");
    stack->addLayout(centredRow(message_, kMessageMaximumWidth));
    tryAgain_ = new ActionButton("Try Again", ActionButton::Role::defaultAction, this);
    tryAgain_->setObjectName("tryAgain");
    // Hidden rather than left out, so tryAgain_ points to a button in both cases; a hidden widget
    // takes no room in the layout.
    tryAgain_->setVisible(canRetry);
    // onRetry is called without a test for an empty function, so a pane that offers a retry must
    // be given a real one.
    connect(tryAgain_, &QAbstractButton::clicked, this, [onRetry = std::move(onRetry)] { onRetry(); });
    stack->addSpacing(canRetry ? 4 : 0);
    stack->addWidget(tryAgain_, 0, Qt::AlignHCenter);
    stack->addStretch(1);
    refresh();
}

void FailurePane::refresh() {
    const Palette palette = Palette::current();
    showSymbol(*symbol_, "exclamationmark.triangle.fill", palette.standardOrange(), kSymbolSize);
    setTextColor(*title_, palette.textPrimary());
    setTextColor(*message_, palette.textSecondary());
    update();
}

void FailurePane::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Palette::current().surface()); }

void FailurePane::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) refresh();
}

}  // namespace plovermarch
