/*
 * Maps values linearly onto a rectangle whose y grows downwards.
 */
#include "screens/results/SparklinePoints.h"

#include <algorithm>

namespace plovermarch {

std::vector<QPointF> sparklinePoints(std::span<const double> values, double width, double height) {
    const std::size_t n = values.size();
    // Also keeps the divisor n - 1 from being zero.
    if (n < 2) return {};
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    const double lo = *lowest;
    const double range = *highest - lo;
    const double step = width / static_cast<double>(n - 1);
    std::vector<QPointF> points;
    points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Values 10, 30, 20 in a 10 × 4 area give (0, 4), (5, 0), (10, 2). Equal values leave no
        // range to divide by.
        const double t = range > 0 ? (values[i] - lo) / range : 0.5;
        points.emplace_back(static_cast<double>(i) * step, height - t * height);
    }
    return points;
}

}  // namespace plovermarch
