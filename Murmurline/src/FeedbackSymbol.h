#pragma once
// The few symbols the feedback form shows, drawn by the module itself in one colour so they
// follow the accent and the appearance: "ant", "lightbulb", "questionmark.circle",
// "exclamationmark.triangle", "exclamationmark.circle.fill" and "checkmark.circle.fill".

#include <QColor>
#include <QPixmap>
#include <QString>

namespace murmurline {

// A square pixmap of `size` logical pixels at the device pixel ratio; empty for an unknown name.
QPixmap feedbackSymbol(const QString& name, int size, const QColor& color, qreal devicePixelRatio);

}  // namespace murmurline
