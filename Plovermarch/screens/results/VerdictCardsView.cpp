/*
 * Stacks header, summary, cards and a details button in a scroll area and keeps track of which
 * cards are expanded. expanded_ holds the state: toggle() and toggleAll() update it, tell the rows
 * to animate, and call refresh() to reword the button. A single expansion also leaves its id in
 * pendingScroll_; when that row reports that it has settled, scrollToCard() starts a second
 * animation that brings the card into view and ends with scrolledToCard().
 */
#include "screens/results/VerdictCardsView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <cmath>
#include <QVBoxLayout>

#include "screens/results/OverallSummary.h"
#include "screens/results/ScreenHeader.h"
#include "screens/results/VerdictRow.h"
#include "screens/shared/PlainButton.h"
#include "screens/shared/TextStyle.h"
#include "shell/controls/ParagraphLabel.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {

namespace {

// The cards' frame: a rounded surface with a hairline outline; rows draw no background.
class CardList : public QWidget {
public:
    explicit CardList(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const Palette palette = Palette::current();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette.hairline(), 1));
        painter.setBrush(palette.surface());
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

// A line one pixel high that cardList() puts between rows, so three cards get two dividers.
class CardDivider : public QWidget {
public:
    explicit CardDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Palette::current().hairline());
    }
};

}  // namespace

// The order matters: the section builders read verdicts_ and expanded_ and create the headline and
// both buttons, which the closing refresh() uses without null checks. They return widgets without
// a parent, and the stack's layout hands these over to the content widget.
VerdictCardsView::VerdictCardsView(const BenchmarkResult& result,
                                   std::vector<WorkflowVerdict> verdicts, WorkflowTrendMap trends,
                                   std::function<void()> onShowDetails, ExpandedIDs expanded,
                                   QWidget* parent)
    : QScrollArea(parent),
      verdicts_(std::move(verdicts)),
      onShowDetails_(std::move(onShowDetails)),
      expanded_(std::move(expanded)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(24, 10, 24, 20);
    stack->setSpacing(12);
    stack->addWidget(new ScreenHeader(result, content));
    stack->addWidget(summaryBar());
    stack->addWidget(cardList(trends));
    stack->addWidget(rawMeasurementsRow());
    stack->addStretch(1);
    setWidget(content);
    // The content is transparent over the viewport, which carries the background colour.
    viewport()->setAutoFillBackground(true);

    scroll_.setEasingCurve(QEasingCurve::InOutQuad);
    scroll_.setDuration(scrollAnimationMs);
    connect(&scroll_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& progress) { scrollTowardsAnchor(progress.toDouble()); });
    connect(&scroll_, &QVariantAnimation::finished, this, [this] {
        // Measures once more at the end, so a card that moved since the last step still ends up in
        // view.
        scrollTowardsAnchor(1);
        emit scrolledToCard(QString::fromStdString(scrollAnchor_));
    });
    connect(&ThemeManager::shared(), &ThemeManager::accentColorChanged, this, [this] { refresh(); });
    refresh();
}

QWidget* VerdictCardsView::summaryBar() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    headline_ = wrappingText(2, bar);
    headline_->setText(QString::fromStdString(overallSummary(verdicts_)));
    headline_->setFont(Fonts::system(15));
    expandAll_ = new PlainButton(bar);
    expandAll_->setFont(Fonts::system(12, QFont::Medium));
    connect(expandAll_, &QAbstractButton::clicked, this, [this] { toggleAll(); });
    // The stretch gives the headline the width that the button leaves over.
    row->addWidget(headline_, 1, Qt::AlignBaseline);
    // The least gap before the button: the row's spacing on both sides of a 12-wide spacer.
    row->addSpacing(2 * 12);
    row->addWidget(expandAll_, 0, Qt::AlignBaseline);
    return bar;
}

// Fills rows_ in the order of verdicts_; toggleAll() relies on both having the same index for the
// same verdict.
QWidget* VerdictCardsView::cardList(const WorkflowTrendMap& trends) {
    auto* list = new CardList(nullptr);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const auto& verdict : verdicts_) {
        if (!rows_.empty()) column->addWidget(new CardDivider(list));
        const auto trend = trends.find(verdict.id());
        const std::string id(verdict.id());
        rows_.push_back(new VerdictRow(
            verdict,
            trend == trends.end() ? std::nullopt : std::optional<WorkflowTrend>(trend->second),
            expanded_.contains(id), [this, id] { toggle(id); }, list));
        column->addWidget(rows_.back());
        connect(rows_.back(), &VerdictRow::expansionSettled, this, [this, id](bool expanded) {
            // Only the card expanded last scrolls. When B is opened before A has settled,
            // pendingScroll_ already holds B and A's signal is ignored; a collapse leaves it
            // empty.
            if (!expanded || pendingScroll_ != id) return;
            pendingScroll_.clear();
            scrollToCard(id);
        });
    }
    // Without verdicts the frame would be drawn around nothing.
    list->setVisible(!rows_.empty());
    return list;
}

QWidget* VerdictCardsView::rawMeasurementsRow() {
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 4, 0, 8);
    rawMeasurements_ = new PlainButton(holder);
    rawMeasurements_->setText(QStringLiteral("View raw measurements"));
    rawMeasurements_->setFont(Fonts::system(13, QFont::Medium));
    rawMeasurements_->setSymbol("arrow.right", 13, PlainButton::SymbolSide::trailing, 6);
    connect(rawMeasurements_, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function would throw.
        if (onShowDetails_) onShowDetails_();
    });
    row->addWidget(rawMeasurements_, 0, Qt::AlignHCenter);
    return holder;
}

// Finds a row by its object name, so a row must be named "verdict-" followed by its verdict's id.
// Gives nullptr for an id that has no row.
VerdictRow* VerdictCardsView::row(std::string_view id) const {
    for (VerdictRow* row : rows_) {
        if (row->objectName() == QStringLiteral("verdict-") + textOf(id)) {
            return row;
        }
    }
    return nullptr;
}

void VerdictCardsView::toggle(const std::string& id) {
    VerdictRow* card = row(id);
    if (!card) return;
    const bool expands = !expanded_.contains(id);
    if (expands) {
        expanded_.insert(id);
    } else {
        expanded_.erase(id);
    }
    // Set before setExpanded(), so that a row settling within that call would already find its id
    // here.
    pendingScroll_ = expands ? id : std::string();
    card->setExpanded(expands, toggleAnimationMs);
    refresh();
}

void VerdictCardsView::toggleAll() {
    const ExpandedIDs next = toggledAll(expanded_, verdicts_);
    for (std::size_t i = 0; i < verdicts_.size(); ++i) {
        const bool expands = next.contains(verdicts_[i].id());
        // Rows already in the wanted state are left alone, so their animations are not started
        // again.
        if (expands != rows_[i]->isExpanded()) rows_[i]->setExpanded(expands, toggleAnimationMs);
    }
    // Changing all cards scrolls to none of them. This also drops a scroll still waiting for a
    // single card that was opening when the button was clicked.
    pendingScroll_.clear();
    expanded_ = next;
    refresh();
}

// Does nothing for an unknown or collapsed card. A scroll already running is stopped without its
// finished signal, and the new one sets out from wherever the bar stands now.
void VerdictCardsView::scrollToCard(const std::string& id) {
    if (!row(id) || !expanded_.contains(id)) return;
    scroll_.stop();
    scrollAnchor_ = id;
    scrollStart_ = verticalScrollBar()->value();
    scroll_.setStartValue(0.0);
    scroll_.setEndValue(1.0);
    scroll_.start();
}

void VerdictCardsView::scrollTowardsAnchor(double progress) {
    // Measured at every step: the scroll bar appearing can still reflow the cards.
    const VerdictRow* card = row(scrollAnchor_);
    if (!card) return;
    QScrollBar* bar = verticalScrollBar();
    // Taken relative to the content widget, so the scrolling itself does not change it.
    const int top = card->mapTo(widget(), QPoint(0, 0)).y();
    // Worked out from the starting position, not the current one, so the steps share one reference
    // while the layout holds still. The clamp keeps the target within what the bar can reach.
    const int target = std::clamp(
        leastScrollToShow(scrollStart_, viewport()->height(), top, top + card->height()),
        bar->minimum(), bar->maximum());
    // From 100 to a target of 180, progress 0.25 gives 100 + 20 = 120.
    bar->setValue(scrollStart_ + static_cast<int>(std::lround((target - scrollStart_) * progress)));
}

// Sets everything that depends on the theme or on expanded_, so it must run after a change to
// either. The button offers to collapse only once allExpanded() holds; with some cards still
// closed it offers to expand.
void VerdictCardsView::refresh() {
    const Palette palette = Palette::current();
    const QColor accent = ThemeManager::shared().accentColor();
    QPalette background = viewport()->palette();
    background.setColor(QPalette::Window, palette.background());
    viewport()->setPalette(background);
    setTextColor(headline_, palette.textSecondary());
    const bool all = allExpanded(expanded_, verdicts_);
    expandAll_->setText(all ? QStringLiteral("Collapse all") : QStringLiteral("Expand all"));
    expandAll_->setToolTip(all ? QStringLiteral("Collapse every verdict")
                               : QStringLiteral("Expand every verdict"));
    expandAll_->setColor(accent);
    rawMeasurements_->setColor(accent);
}

void VerdictCardsView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    QScrollArea::changeEvent(event);
}

}  // namespace plovermarch
