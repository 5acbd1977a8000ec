/*
 * Builds a card of fixed texts in one vertical stack and keeps pointers to the labels whose
 * colours follow the theme. The constructor creates the widgets first and then calls refresh() to
 * colour them; later calls come from an accent change or a palette change. "Got it" just calls the
 * given callback: hiding the card and storing the dismissal are left to the caller.
 */
#include "shell/run/FirstRunExplainer.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "shell/controls/ActionButton.h"
#include "shell/controls/ColorDot.h"
#include "shell/controls/HairlineRule.h"
#include "shell/controls/PaneText.h"
#include "shell/controls/SymbolLabel.h"
#include "shell/run/IdlePaneContent.h"
#include "shell/theme/Color.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/TextColor.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {

namespace {

constexpr int kSymbolSize = 34;

QVBoxLayout* makeStack(int spacing) {
    auto* stack = new QVBoxLayout;
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(spacing);
    return stack;
}

}  // namespace

FirstRunExplainer::FirstRunExplainer(std::function<void()> onDismiss, QWidget* parent)
    : RoundedPanel(&Palette::surfaceRaised, 14, parent) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(28, 28, 28, 28);
    stack->setSpacing(18);

    symbol_ = new QLabel(this);
    symbol_->setAlignment(Qt::AlignCenter);
    stack->addWidget(symbol_);

    auto* what = makeStack(8);
    heading_ = PaneText::line(PaneText::title3(), "What Plovermarch does", this);
    summary_ = PaneText::paragraph(PaneText::callout(),
                                   "It measures your drive's real read and write speed \u2014 then tells "
                                   "you, in plain words, what that drive is genuinely good for.",
                                   this);
    heading_->setAlignment(Qt::AlignCenter);
    what->addWidget(heading_);
    what->addWidget(summary_);
    stack->addLayout(what);

    stack->addWidget(new HairlineRule(Qt::Horizontal, this));

    auto* verdicts = makeStack(10);
    verdictLine_ = PaneText::line(PaneText::callout(), "You get a verdict for eight kinds of work:", this);
    QFont workflowsFont = PaneText::callout();
    workflowsFont.setWeight(QFont::Medium);
    workflows_ = PaneText::paragraph(workflowsFont, QString::fromStdString(explainerWorkflowsText()), this);
    verdictLine_->setAlignment(Qt::AlignCenter);
    verdicts->addWidget(verdictLine_);
    verdicts->addWidget(workflows_);
    verdicts->addSpacing(2);
    // makeLegend() fills legendLabels_, so it has to run before the refresh() at the end; labels
    // added after that would stay uncoloured until the next refresh.
    verdicts->addWidget(makeLegend(), 0, Qt::AlignHCenter);
    stack->addLayout(verdicts);

    auto* gotIt = new ActionButton("Got it", ActionButton::Role::defaultAction, this);
    gotIt->setObjectName("gotIt");
    connect(gotIt, &QAbstractButton::clicked, this, [onDismiss = std::move(onDismiss)] { onDismiss(); });
    stack->addSpacing(4);
    stack->addWidget(gotIt, 0, Qt::AlignHCenter);

    // The accent colour arrives by this signal and a new widget palette by changeEvent(), and both
    // lead to refresh(). With this card as the receiver, Qt drops the connection when the card is
    // destroyed.
    connect(&ThemeManager::shared(), &ThemeManager::accentColorChanged, this, &FirstRunExplainer::refresh);
    refresh();
}

// Builds one row of dot and label pairs; the three entries of explainerLegend() give three pairs.
// It appends to legendLabels_ without clearing it, so it is meant for one call per card.
QWidget* FirstRunExplainer::makeLegend() {
    auto* legend = new QWidget(this);
    auto* row = new QHBoxLayout(legend);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    for (const LegendEntry& entry : explainerLegend()) {
        auto* pair = new QHBoxLayout;
        // A gap of 6 inside a pair against 16 between pairs keeps a dot visibly with its own
        // label.
        pair->setSpacing(6);
        // The dot's colour comes from the legend entry, not from the palette, so refresh() leaves
        // the dot alone and no pointer to it is kept.
        pair->addWidget(new ColorDot(Color::fromHex(entry.colorHex), 8, legend), 0, Qt::AlignVCenter);
        QLabel* label = PaneText::line(PaneText::caption(), QString::fromUtf8(entry.label), legend);
        legendLabels_.push_back(label);
        pair->addWidget(label, 0, Qt::AlignVCenter);
        row->addLayout(pair);
    }
    return legend;
}

void FirstRunExplainer::refresh() {
    const Palette palette = Palette::current();
    showSymbol(*symbol_, "checkmark.circle", ThemeManager::shared().accentColor(), kSymbolSize);
    setTextColor(*heading_, palette.textPrimary());
    setTextColor(*summary_, palette.textSecondary());
    setTextColor(*verdictLine_, palette.textSecondary());
    setTextColor(*workflows_, palette.textPrimary());
    for (QLabel* label : legendLabels_) setTextColor(*label, palette.textSecondary());
    update();
}

void FirstRunExplainer::changeEvent(QEvent* event) {
    RoundedPanel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) refresh();
}

}  // namespace plovermarch
