/*
 * Lays out a symbol, a title and a chevron inside a button whose highlighted state, held by the
 * base class, doubles as its active state. In refresh() just the clock symbol's colour depends on
 * that state; the title and the chevron take palette colours. A change of state or of the accent
 * colour leads to refresh().
 */
#include "shell/run/HistoryFooterButton.h"

#include <QHBoxLayout>

#include "shell/controls/PaneText.h"
#include "shell/controls/SymbolLabel.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"
#include "shell/theme/TextColor.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {

namespace {
constexpr int kSymbolSize = 14;
constexpr int kChevronSize = 11;
}  // namespace

HistoryFooterButton::HistoryFooterButton(QWidget* parent) : SidebarButton(parent) {
    setToolTip("Browse every disk you've benchmarked \u2014 including disconnected ones");
    setText("Run History");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(8);
    symbol_ = new QLabel(this);
    symbol_->setFixedWidth(16);
    symbol_->setAlignment(Qt::AlignCenter);
    // Takes the text set above, so setText() must come first. The title starts 34 pixels in: a
    // margin of 10, the symbol's 16 and a spacing of 8.
    title_ = PaneText::line(Fonts::system(13, QFont::DemiBold), text(), this);
    chevron_ = new QLabel(this);
    row->addWidget(symbol_, 0, Qt::AlignVCenter);
    row->addWidget(title_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(chevron_, 0, Qt::AlignVCenter);
    connect(&ThemeManager::shared(), &ThemeManager::accentColorChanged, this, &HistoryFooterButton::refresh);
    refresh();
}

void HistoryFooterButton::setActive(bool active) {
    if (active == isActive()) return;
    // The highlight must change before refresh(), which reads it back through isActive() to pick
    // the symbol's colour.
    setHighlighted(active);
    refresh();
}

void HistoryFooterButton::refresh() {
    const Palette palette = Palette::current();
    showSymbol(*symbol_, "clock.arrow.circlepath",
               isActive() ? ThemeManager::shared().accentColor() : palette.textSecondary(), kSymbolSize);
    setTextColor(*title_, palette.textPrimary());
    showSymbol(*chevron_, "chevron.right", palette.textTertiary(), kChevronSize);
    update();
}

}  // namespace plovermarch
