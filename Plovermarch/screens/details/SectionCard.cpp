/*
 * Stacks the given widgets in a padded column and paints a rounded panel behind them, in the
 * palette current at each paint.
 */
#include "screens/details/SectionCard.h"

#include <QPainter>
#include <QVBoxLayout>

#include "screens/details/Panel.h"
#include "shell/theme/Palette.h"

namespace plovermarch {

SectionCard::SectionCard(const std::vector<QWidget*>& children, QWidget* parent) : QWidget(parent) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(18, 18, 18, 18);
    stack->setSpacing(12);
    // Adding a child to the layout makes the card its parent, so the card deletes it.
    for (QWidget* child : children) stack->addWidget(child);
}

void SectionCard::paintEvent(QPaintEvent*) {
    const Palette palette = Palette::current();
    QPainter painter(this);
    paintPanel(painter, QRectF(rect()), 10, palette.surface(), palette.hairline(), 1);
}

}  // namespace plovermarch
