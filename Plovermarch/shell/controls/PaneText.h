#pragma once
// The text styles of the panes in logical pixels (title 3, callout, caption) and the two kinds
// of label they use: one plain line, and a centred paragraph that wraps without truncation,
// inside a word too when the word is wider than the line.
// Colours are set by each view's refresh(). Main thread only.

#include <QFont>
#include <QLabel>
#include <QString>

#include "shell/controls/ParagraphLabel.h"

namespace plovermarch::PaneText {

QFont title3();   // 15, semibold
QFont callout();  // 12
QFont caption();  // 10

// One line of plain text.
QLabel* line(const QFont& font, const QString& text, QWidget* parent);
// Plain text whose lines are centred and wrap as often as the width needs.
ParagraphLabel* paragraph(const QFont& font, const QString& text, QWidget* parent);

}  // namespace plovermarch::PaneText
