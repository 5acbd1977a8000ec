#include "TwoLineLabel.h"

#include <QTextLayout>

namespace murmurline {

QString elidedToLines(const QString& text, const QFont& font, int width, int lines) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList shown;
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        const QString part = text.mid(line.textStart(), line.textLength());
        const bool last = i == lines - 1 && line.textStart() + line.textLength() < text.size();
        shown +=
            last ? QFontMetrics(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width)
                 : part.trimmed();
    }
    layout.endLayout();
    return shown.join(u'\n');
}

TwoLineLabel::TwoLineLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TwoLineLabel::setFullText(const QString& text) {
    fullText_ = text;
    fit();
}

void TwoLineLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void TwoLineLabel::fit() {
    setMinimumHeight(2 * fontMetrics().lineSpacing());
    setText(elidedToLines(fullText_, font(), std::max(1, width()), 2));
}

}  // namespace murmurline
