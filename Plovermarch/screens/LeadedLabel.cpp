#include "screens/LeadedLabel.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace plovermarch {

namespace {

// The text laid out in lines of `width`, each placed `leading` below the one before.
void layOut(QTextLayout& layout, const QLabel& label, double width, double leading) {
    QString text = label.text();
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextOption option(label.alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setText(text);
    layout.setFont(label.font());
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height() + leading;
    }
    layout.endLayout();
}

int heightOf(const QTextLayout& layout) {
    const int count = layout.lineCount();
    if (count == 0) return 0;
    return static_cast<int>(std::ceil(layout.lineAt(count - 1).rect().bottom()));
}

// Wide enough for a long sentence on one line, as a wrapping label's natural width.
constexpr int naturalWidthInCharacters = 80;

}  // namespace

LeadedLabel::LeadedLabel(double extraLeading, QWidget* parent) : QLabel(parent), extraLeading_(extraLeading) {
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

std::vector<QRectF> LeadedLabel::lineRects(int width) const {
    QTextLayout layout;
    layOut(layout, *this, width, extraLeading_);
    std::vector<QRectF> rects;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        rects.emplace_back(line.position(), QSizeF(line.naturalTextWidth(), line.height()));
    }
    return rects;
}

int LeadedLabel::heightForWidth(int width) const {
    QTextLayout layout;
    layOut(layout, *this, std::max(1, width), extraLeading_);
    return heightOf(layout);
}

QSize LeadedLabel::sizeHint() const {
    const int width = std::min(fontMetrics().horizontalAdvance(text()),
                               fontMetrics().averageCharWidth() * naturalWidthInCharacters);
    return QSize(width, heightForWidth(width));
}

QSize LeadedLabel::minimumSizeHint() const { return QSize(0, fontMetrics().height()); }

void LeadedLabel::paintEvent(QPaintEvent*) {
    QTextLayout layout;
    layOut(layout, *this, width(), extraLeading_);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, QPointF(0, 0));
}

}  // namespace plovermarch
