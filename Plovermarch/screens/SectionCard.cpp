#include "screens/SectionCard.h"

#include <QPainter>
#include <QVBoxLayout>

#include "shell/Palette.h"

namespace plovermarch {

SectionCard::SectionCard(const std::vector<QWidget*>& children, QWidget* parent) : QWidget(parent) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(18, 18, 18, 18);
    stack->setSpacing(12);
    for (QWidget* child : children) stack->addWidget(child);
}

void SectionCard::paintEvent(QPaintEvent*) {
    const Palette palette = Palette::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.hairline(), 1));
    painter.setBrush(palette.surface());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

}  // namespace plovermarch
