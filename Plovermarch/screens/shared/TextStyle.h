#pragma once
// Small helpers every results view uses to show texts alike.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>
#include <string_view>

namespace plovermarch {

class ParagraphLabel;

// A label that shows its text exactly as held (plain text, never rich, never a link).
QLabel* plainLabel(bool wraps, QWidget* parent = nullptr);
// A plain text wrapping onto as many lines as it needs, at the leading edge, its lines set
// apart by the extra leading.
ParagraphLabel* wrappingText(double extraLeading, QWidget* parent = nullptr);

// The colour a label, button or painted view draws its text in.
void setTextColor(QWidget* widget, const QColor& color);

// The font with this letter spacing in pixels added between characters.
QFont tracked(QFont font, double tracking);

// A UTF-8 text of ours (a constant or a verdict's) as shown.
QString textOf(std::string_view utf8);

// Sizes given in fractional points, as logical pixels (fonts take whole pixels).
int pixels(double points);

}  // namespace plovermarch
