/*
 * Builds and adjusts the text widgets, fonts and sizes that views share; a created widget belongs
 * to the given parent, or to the caller when there is none.
 */
#include "screens/shared/TextStyle.h"

#include <cmath>

#include "shell/controls/ParagraphLabel.h"

namespace plovermarch {

QLabel* plainLabel(bool wraps, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Set explicitly because QLabel's default guesses the format and would render text that looks
    // like markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setWordWrap(wraps);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

ParagraphLabel* wrappingText(double extraLeading, QWidget* parent) {
    auto* text = new ParagraphLabel(QString(), parent);
    text->setAlignment(Qt::AlignLeft);
    text->setExtraLeading(extraLeading);
    return text;
}

void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    // Different widgets draw text from different palette roles, so all three are set.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, color);
    }
    widget->setPalette(palette);
}

QFont tracked(QFont font, double tracking) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}

QString textOf(std::string_view utf8) {
    // The size is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Halves round away from zero, so 12.5 becomes 13.
int pixels(double points) { return static_cast<int>(std::lround(points)); }

}  // namespace plovermarch
