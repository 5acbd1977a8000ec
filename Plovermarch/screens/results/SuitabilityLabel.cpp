/*
 * Paints a dot and a text in one colour, both looked up from the stored grade whenever they are
 * needed.
 */
#include "screens/results/SuitabilityLabel.h"

#include <QFontMetrics>
#include <QPainter>

#include "screens/shared/TextStyle.h"
#include "screens/shared/WorkflowPresentation.h"
#include "shell/theme/Color.h"
#include "shell/theme/Fonts.h"

namespace plovermarch {

namespace {
constexpr int dotSize = 7;
constexpr int gap = 6;
}  // namespace

SuitabilityLabel::SuitabilityLabel(Suitability suitability, QWidget* parent)
    : QWidget(parent), suitability_(suitability) {
    setFont(Fonts::system(13, QFont::DemiBold));
    // The font must be set before this, because sizeHint() measures the text with it.
    setFixedSize(sizeHint());
    // Clicks pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString SuitabilityLabel::text() const { return textOf(label(suitability_)); }

QColor SuitabilityLabel::color() const { return Color::fromHex(colorHex(suitability_)); }

QSize SuitabilityLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    return QSize(dotSize + gap + metrics.horizontalAdvance(text()), metrics.height());
}

void SuitabilityLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color());
    // Centred on the height: in a label 17 high the dot's top lies at 5.
    painter.drawEllipse(QRectF(0, (height() - dotSize) / 2.0, dotSize, dotSize));
    painter.setPen(color());
    // The text starts at 13, the same offset that sizeHint() adds to the text's width.
    painter.drawText(rect().adjusted(dotSize + gap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
}

}  // namespace plovermarch
