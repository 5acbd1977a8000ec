/*
 * Shows one run as a button: speed over date at the left, an optional change badge and a chevron
 * at the right. The texts are worked out once, in the constructor, and refresh() later changes
 * only colours. The row paints no background; it tracks whether the pointer is over it and asks
 * its parent to repaint that area. A click, from mouse or keyboard, calls the handler given at
 * construction.
 */
#include "screens/history/RunRow.h"

#include <QEnterEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

#include "data/RelativeDateText.h"
#include "screens/shared/HistoryModel.h"
#include "screens/shared/OneLineLabel.h"
#include "screens/shared/SymbolLabel.h"
#include "screens/shared/TextStyle.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"

namespace plovermarch {

namespace {

// Children only draw: every click lands on the row itself.
template <typename W>
W* passive(W* widget) {
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

OneLineLabel* textLabel(const std::string& text, const QFont& font, QWidget* parent) {
    auto* label = passive(new OneLineLabel(Qt::ElideRight, 1.0, parent));
    label->setText(textOf(text));
    label->setFont(font);
    return label;
}

}  // namespace

// The labels' texts are read from run_, because run has been moved from. Members are initialised
// in the order of their declaration, so run_ has to be declared before speed_ and date_.
RunRow::RunRow(BenchmarkResult run, std::optional<BenchmarkResult> previous,
               std::function<void()> onSelect, QWidget* parent)
    : QAbstractButton(parent),
      run_(std::move(run)),
      speed_(textLabel(runSpeedText(run_), Fonts::monospacedDigits(14, QFont::DemiBold), this)),
      date_(textLabel(relativeDateText(run_.finishedAt, std::chrono::system_clock::now()),
                      Fonts::system(11), this)),
      chevron_(new SymbolLabel("chevron.right", 11, QSize(11, 11), this)) {
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the row, but a click doesn't give it focus, so using the mouse leaves no focus
    // frame behind.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setToolTip(QStringLiteral("View this run's verdicts"));
    connect(this, &QAbstractButton::clicked, this, [onSelect = std::move(onSelect)] { onSelect(); });

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(speed_);
    texts->addWidget(date_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    row->addLayout(texts);
    row->addStretch(1);
    // Called between the stretch and the chevron, which puts the badge at the trailing side.
    // Without a badge the chevron simply follows the stretch.
    addChangeBadge(row, previous);
    row->addWidget(chevron_, 0, Qt::AlignVCenter);
    refresh();
}

void RunRow::addChangeBadge(QHBoxLayout* row, const std::optional<BenchmarkResult>& previous) {
    // A missing previous run is passed on as a null pointer. When no badge comes back, the layout
    // is left as it was.
    const auto badge = changeBadge(run_, previous ? &*previous : nullptr);
    if (!badge) return;
    badgeSymbol_ = new SymbolLabel(badge->symbol, 9, QSize(9, 9), this);
    // The badge's colours come from changeBadge(), not from the palette, so they are set once here
    // and refresh() leaves them alone.
    badgeSymbol_->setColor(badge->color);
    badgeText_ = textLabel(badge->text, Fonts::monospacedDigits(11, QFont::DemiBold), this);
    badgeText_->setColor(badge->color);
    // A change of any real size keeps its whole text; only an absurd one (from a damaged record)
    // is cut down with the speed.
    const int wholeChange = badgeText_->fontMetrics().horizontalAdvance(QStringLiteral("+9999%"));
    // If "+9999%" is 50 px wide, a text of 30 px can't be squeezed below 30, while one of 90 px
    // may shrink to 50 and is then elided.
    badgeText_->setMinimumWidth(std::min(badgeText_->sizeHint().width(), wholeChange));
    auto* group = new QHBoxLayout;
    group->setSpacing(3);
    group->addWidget(badgeSymbol_, 0, Qt::AlignVCenter);
    group->addWidget(badgeText_, 0, Qt::AlignVCenter);
    row->addLayout(group);
}

// The vertical policy is Fixed, so the height of this hint is the height of the row.
QSize RunRow::sizeHint() const { return layout()->sizeHint(); }

void RunRow::refresh() {
    const Palette colors = Palette::current();
    speed_->setColor(colors.textPrimary());
    date_->setColor(colors.textTertiary());
    chevron_->setColor(colors.textTertiary());
    update();
}

void RunRow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    QAbstractButton::changeEvent(event);
}

void RunRow::setHovering(bool hovering) {
    // Leaves early when nothing has changed, which saves the parent a repaint.
    if (hovering == hovering_) return;
    hovering_ = hovering;
    // The card behind the row paints the tint.
    if (parentWidget()) parentWidget()->update(geometry());
}

void RunRow::enterEvent(QEnterEvent* event) {
    setHovering(true);
    QAbstractButton::enterEvent(event);
}

void RunRow::leaveEvent(QEvent* event) {
    setHovering(false);
    QAbstractButton::leaveEvent(event);
}

// Draws only the focus frame, so the card's surface and hover tint show through from behind. The
// labels paint themselves.
void RunRow::paintEvent(QPaintEvent*) {
    if (hasFocus()) {
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

}  // namespace plovermarch
