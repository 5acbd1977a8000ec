#pragma once
// Judging a short history of one metric: a least-squares line, whether it means better or
// worse, and the change since the previous value. Pure; a change below 4 % counts as none.

#include <QColor>
#include <optional>
#include <span>
#include <string>

namespace plovermarch {

enum class TrendDirection { improving, degrading, stable };

struct LinearFit {
    double slope = 0;      // change per position
    double intercept = 0;  // fitted value at position 0
};

// The line through the values against their positions 0, 1, 2…; none below three values or
// when all positions coincide. NaN values are not filtered and give a NaN line.
std::optional<LinearFit> linearFit(std::span<const double> values);

// Stable below two values, for a zero or NaN mean, or when the fitted change over the series is
// below 4 % of the mean's size; otherwise improving when it moves the better way.
TrendDirection trendDirection(std::span<const double> values, bool lowerIsBetter, double slope);

// stable without a fit, else trendDirection with the fit's slope.
TrendDirection seriesDirection(std::span<const double> values, bool lowerIsBetter);

struct DeltaBadge {
    std::string symbol;  // "arrow.up" (better) or "arrow.down" (worse)
    QColor color;        // Palette::green() or Palette::red()
    std::string text;    // signed whole percentage, "+4%" or "-10%"
};

// The change from `previous` to `current`; none when previous is not above zero or the change
// is below 4 % (exactly 4 % counts). The arrow and colour say better or worse, the text the
// direction the number moved.
std::optional<DeltaBadge> deltaBadge(double current, double previous, bool lowerIsBetter);

}  // namespace plovermarch
