#pragma once

#include <QPointF>
#include <span>
#include <vector>

namespace plovermarch {

// The points of a sparkline over `values` (oldest first) in a width × height area, origin at the
// top left: first value on the left edge, last on the right, the largest touching the top and
// the smallest the bottom; equal values lie at half height. Empty below two values.
std::vector<QPointF> sparklinePoints(std::span<const double> values, double width, double height);

}  // namespace plovermarch
