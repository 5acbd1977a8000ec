/*
 * Wraps, measures and draws text through one shared routine, layOut(), so the height reported for
 * a width matches the lines painted at it. The layout is built anew for each question and each
 * paint; only text, alignment and leading are kept. Changes that affect the size, those of text,
 * leading and font, must call updateGeometry() so that the parent layout asks again.
 */
#include "shell/controls/ParagraphLabel.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace plovermarch {

namespace {
// Wide enough that nothing wraps: the text's natural width.
constexpr qreal kUnbounded = 1e6;
}  // namespace

ParagraphLabel::ParagraphLabel(const QString& text, QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setText(text);
}

void ParagraphLabel::setText(const QString& text) {
    QString lines = text;
    // QTextLayout breaks a line at a line separator but not at a newline. The converted string is
    // what is compared and kept, so text() returns separators too.
    lines.replace(u'\n', QChar::LineSeparator);
    if (lines == text_) return;
    text_ = lines;
    updateGeometry();
    update();
}

void ParagraphLabel::setAlignment(Qt::Alignment alignment) {
    // Vertical flags are dropped, since the lines are stacked from the top anyway. Alignment does
    // not alter the size, so a repaint is enough.
    alignment_ = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void ParagraphLabel::setExtraLeading(double pixels) {
    extraLeading_ = pixels;
    updateGeometry();
    update();
}

QSize ParagraphLabel::layOut(QTextLayout& layout, qreal width) const {
    layout.setText(text_);
    layout.setFont(font());
    QTextOption option(alignment_);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal widest = 0;
    qreal top = 0;
    qreal bottom = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, top));
        widest = std::max(widest, line.naturalTextWidth());
        bottom = top + line.height();
        // Leading moves only the next line's top, and `bottom` stays at the last line's edge. Two
        // lines of 16 with a leading of 4 end at 36, not 40.
        top = bottom + extraLeading_;
    }
    layout.endLayout();
    // Rounded up so that a fractional size is not cut off: 40.2 becomes 41.
    return {static_cast<int>(std::ceil(widest)), static_cast<int>(std::ceil(bottom))};
}

std::vector<QRectF> ParagraphLabel::lineRects(int width) const {
    QTextLayout layout;
    layOut(layout, std::max(width, 1));
    std::vector<QRectF> rects;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        rects.emplace_back(line.position(), QSizeF(line.naturalTextWidth(), line.height()));
    }
    return rects;
}

int ParagraphLabel::heightForWidth(int width) const {
    QTextLayout layout;
    // A width of 0 or less is measured as 1 pixel.
    return layOut(layout, std::max(width, 1)).height();
}

QSize ParagraphLabel::sizeHint() const {
    QTextLayout layout;
    // Line breaks in the text still count here, so this is the widest of those lines and the
    // height of all of them.
    return layOut(layout, kUnbounded);
}

// Any width will do: a word that does not fit is broken.
QSize ParagraphLabel::minimumSizeHint() const { return {fontMetrics().maxWidth(), fontMetrics().height()}; }

void ParagraphLabel::paintEvent(QPaintEvent*) {
    QTextLayout layout;
    layOut(layout, width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, QPointF(0, 0));
}

void ParagraphLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) updateGeometry();
}

}  // namespace plovermarch
