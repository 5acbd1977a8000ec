/*
 * Shows a symbol beside two stacked one-line texts over a rounded panel. The constructor sets
 * fonts, texts and layout once, then calls refresh(), which hands the children their colours and
 * runs again on a palette change. The panel's colours are not kept: paintEvent() fetches them at
 * each paint.
 */
#include "screens/details/InterfaceBannerView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "screens/details/Panel.h"
#include "screens/shared/OneLineLabel.h"
#include "screens/shared/SymbolLabel.h"
#include "screens/shared/TextStyle.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"

namespace plovermarch {

InterfaceBannerView::InterfaceBannerView(const QString& label, const QString& subline, QWidget* parent)
    : QWidget(parent),
      symbol_(new SymbolLabel("externaldrive.connected.to.line.below", 18, QSize(20, 20), this)),
      label_(new OneLineLabel(Qt::ElideRight, 1.0, this)),
      subline_(new OneLineLabel(Qt::ElideRight, 1.0, this)) {
    label_->setFont(Fonts::system(14, QFont::DemiBold));
    label_->setText(label);
    subline_->setFont(Fonts::monospaced(pixels(11.5)));
    subline_->setText(subline);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(label_);
    texts->addWidget(subline_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    row->addWidget(symbol_, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    // The fixed vertical policy holds the banner at the height its layout asks for, so spare
    // height in a column goes elsewhere.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    refresh();
}

// The children keep the colours last given to them, so a new palette reaches them only through
// this method; update() is for the panel.
void InterfaceBannerView::refresh() {
    const Palette palette = Palette::current();
    symbol_->setColor(palette.textSecondary());
    label_->setColor(palette.textPrimary());
    subline_->setColor(palette.textTertiary());
    update();
}

void InterfaceBannerView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    QWidget::changeEvent(event);
}

void InterfaceBannerView::paintEvent(QPaintEvent*) {
    const Palette palette = Palette::current();
    QPainter painter(this);
    paintPanel(painter, QRectF(rect()), 10, palette.surface(), palette.hairline(), 0.5);
}

}  // namespace plovermarch
