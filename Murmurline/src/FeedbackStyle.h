#pragma once
// The form's text styles and the colours it derives from the widget palette and the accent.

#include <QColor>
#include <QFont>
#include <QPalette>

namespace murmurline::FeedbackStyle {

QFont headline();  // 13 px semibold
QFont body();      // 13 px
QFont callout();   // 12 px
QFont caption();   // 11 px
QFont title3();    // 15 px

QColor withOpacity(QColor color, double opacity);
// Secondary text is drawn in the palette's placeholder colour, which follows the appearance.
inline constexpr QPalette::ColorRole secondaryTextRole = QPalette::PlaceholderText;
QColor secondaryText(const QPalette& palette);
// The faintest line colour, for the description's frame.
QColor faintLine(const QPalette& palette);
QColor failureRed();

}  // namespace murmurline::FeedbackStyle
