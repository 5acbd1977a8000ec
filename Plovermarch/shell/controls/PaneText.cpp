/*
 * Makes fonts and ready-styled labels for the panes. A label belongs to the parent passed in, or
 * to the caller when that is null.
 */
#include "shell/controls/PaneText.h"

#include "shell/theme/Fonts.h"

namespace plovermarch::PaneText {

QFont title3() { return Fonts::system(15, QFont::DemiBold); }
QFont callout() { return Fonts::system(12); }
QFont caption() { return Fonts::system(10); }

QLabel* line(const QFont& font, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    // By default QLabel detects the format itself, and text that looks like markup would be shown
    // as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

ParagraphLabel* paragraph(const QFont& font, const QString& text, QWidget* parent) {
    auto* label = new ParagraphLabel(text, parent);
    label->setFont(font);
    return label;
}

}  // namespace plovermarch::PaneText
