/*
 * Lays out an info symbol beside a fixed sentence on a filled strip. The two children keep the
 * colour they are given, so refresh() sets it in the constructor and again on a palette change.
 * The background is read from the current palette at each paint and needs no such step.
 */
#include "screens/results/DurabilityBanner.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "screens/shared/SymbolLabel.h"
#include "screens/shared/TextStyle.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"

namespace plovermarch {

DurabilityBanner::DurabilityBanner(QWidget* parent)
    : QWidget(parent),
      symbol_(new SymbolLabel("info.circle", 12, QSize(12, 12), this)),
      sentence_(plainLabel(true, this)) {
    sentence_->setText(QStringLiteral(
        "Durability: relaxed — this volume doesn't support full sync (network volume); write "
        "timings may be optimistic."));
    sentence_->setFont(Fonts::system(12));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(8);
    row->addWidget(symbol_, 0, Qt::AlignVCenter);
    // Stretch 1 gives the sentence all the width the symbol, spacing and margins leave.
    row->addWidget(sentence_, 1, Qt::AlignVCenter);
    refresh();
}

void DurabilityBanner::refresh() {
    const QColor color = Palette::current().textSecondary();
    symbol_->setColor(color);
    setTextColor(sentence_, color);
}

void DurabilityBanner::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    QWidget::changeEvent(event);
}

void DurabilityBanner::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Palette::current().surface());
}

}  // namespace plovermarch
