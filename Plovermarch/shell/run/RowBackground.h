#pragma once
// Paints the rounded background of a sidebar row or of the history button for its state:
// selected in the accent at opacity 0.15 outlined at 0.3, hovered in the tint at 0.05, else
// nothing. Main thread only.

#include <QPainter>
#include <QRectF>

#include "shell/run/VolumeRowContent.h"

namespace plovermarch {

void paintRowBackground(QPainter& painter, const QRectF& rect, RowBackground background);

}  // namespace plovermarch
