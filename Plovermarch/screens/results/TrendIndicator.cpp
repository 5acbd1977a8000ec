/*
 * Builds a row of sparkline, optional badge and caption once, in the constructor, from a series
 * that it reads newest first and then hands on reversed. Below two values no child widget is made
 * and the pointers stay null. The caption follows palette changes, while the badge keeps the
 * colour it was given.
 */
#include "screens/results/TrendIndicator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

#include "screens/results/Sparkline.h"
#include "screens/shared/SymbolLabel.h"
#include "screens/shared/TextStyle.h"
#include "screens/shared/TrendArithmetic.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"

namespace plovermarch {

TrendIndicator::TrendIndicator(std::vector<double> series, bool lowerIsBetter, QWidget* parent)
    : QWidget(parent) {
    if (series.size() < 2) {
        setVisible(false);
        return;
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Read before the reversal, while index 0 is the newest run and 1 the one before it: 120, 100,
    // 90 compares 120 with 100, and the sparkline then gets 90, 100, 120.
    const auto badge = deltaBadge(series[0], series[1], lowerIsBetter);
    std::reverse(series.begin(), series.end());
    sparkline_ = new Sparkline(std::move(series), this);
    sparkline_->setFixedSize(56, 16);
    row->addWidget(sparkline_, 0, Qt::AlignVCenter);
    // Without a badge the caption comes right after the sparkline.
    if (badge) {
        auto* group = new QHBoxLayout;
        group->setSpacing(3);
        badgeSymbol_ = new SymbolLabel(badge->symbol, 9, QSize(9, 9), this);
        badgeSymbol_->setColor(badge->color);
        badgeText_ = plainLabel(false, this);
        badgeText_->setText(QString::fromStdString(badge->text));
        badgeText_->setFont(Fonts::monospacedDigits(11, QFont::DemiBold));
        setTextColor(badgeText_, badge->color);
        group->addWidget(badgeSymbol_, 0, Qt::AlignVCenter);
        group->addWidget(badgeText_, 0, Qt::AlignVCenter);
        row->addLayout(group);
    }
    caption_ = plainLabel(false, this);
    caption_->setText(QStringLiteral("vs previous comparable run"));
    caption_->setFont(Fonts::system(pixels(10.5)));
    row->addWidget(caption_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    refresh();
}

void TrendIndicator::refresh() {
    // A palette change can also reach an indicator that was left empty and has no caption.
    if (caption_) setTextColor(caption_, Palette::current().textTertiary());
}

void TrendIndicator::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    QWidget::changeEvent(event);
}

}  // namespace plovermarch
