#include "screens/details/HealthBadgeView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "screens/details/DashboardContent.h"
#include "screens/details/Panel.h"
#include "screens/shared/TextStyle.h"
#include "shell/controls/ColorDot.h"
#include "shell/controls/ParagraphLabel.h"
#include "shell/theme/Color.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"

namespace plovermarch {


HealthBadgeView::HealthBadgeView(const SustainedReadHealth& health, QWidget* parent)
    : QWidget(parent), signal_(health.signal), title_(plainLabel(true, this)), summary_(wrappingText(1, this)) {
    dot_ = new ColorDot(badgeColor(), 9, this);
    title_->setFont(Fonts::system(13, QFont::DemiBold));
    title_->setText(QStringLiteral("Health (inferred) \u2014 ") + textOf(healthLabel(signal_)));
    summary_->setFont(Fonts::system(12));
    summary_->setText(textOf(health.summary));

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(3);
    texts->addWidget(title_);
    texts->addWidget(summary_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(10);
    auto* dotColumn = new QVBoxLayout;
    dotColumn->setContentsMargins(0, 4, 0, 0);
    dotColumn->addWidget(dot_);
    dotColumn->addStretch(1);
    row->addLayout(dotColumn);
    row->addLayout(texts, 1);
    refresh();
}

QColor HealthBadgeView::badgeColor() const { return Color::fromHex(healthBadgeColorHex(signal_)); }

void HealthBadgeView::refresh() {
    setTextColor(title_, badgeColor());
    setTextColor(summary_, Palette::current().textSecondary());
    update();
}

void HealthBadgeView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    QWidget::changeEvent(event);
}

void HealthBadgeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPanel(painter, QRectF(rect()), 8, Palette::withOpacity(badgeColor(), 0.1),
               Palette::withOpacity(badgeColor(), 0.3), 0.5);
}

}  // namespace plovermarch
