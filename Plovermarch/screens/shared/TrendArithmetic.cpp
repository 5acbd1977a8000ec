/*
 * Judges whether a series of measurements or a pair of them got better or worse. A series is
 * fitted with a line whose slope is turned into a change relative to the mean, while a pair is
 * compared directly; both ignore changes under the same threshold. The caller says which direction
 * counts as better.
 */
#include "screens/shared/TrendArithmetic.h"

#include <cmath>

#include "data/NumberText.h"
#include "shell/theme/Palette.h"

namespace plovermarch {

namespace {

constexpr double changeThreshold = 0.04;

// Needs at least one value, as an empty span would divide 0 by 0; both callers check the count
// first.
double meanOf(std::span<const double> values) {
    double sum = 0;
    for (const double v : values) sum += v;
    return sum / static_cast<double>(values.size());
}

// "%+.0f%%" of a fraction.
std::string signedPercentText(double fraction) {
    const double percent = fraction * 100;
    return (percent >= 0 ? "+" : "") + formatFixed(percent, 0) + "%";
}

}  // namespace

std::optional<LinearFit> linearFit(std::span<const double> values) {
    const std::size_t n = values.size();
    if (n < 3) return std::nullopt;
    // The x values are the indices 0 to n - 1. For 10, 12, 14 the means are 1 and 12, sxy is 4 and
    // sxx is 2, giving slope 2 and intercept 10.
    const double meanX = static_cast<double>(n - 1) / 2;
    const double meanY = meanOf(values);
    double sxy = 0;
    double sxx = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = static_cast<double>(i) - meanX;
        sxy += dx * (values[i] - meanY);
        sxx += dx * dx;
    }
    if (sxx == 0) return std::nullopt;
    const double slope = sxy / sxx;
    return LinearFit{slope, meanY - slope * meanX};
}

TrendDirection trendDirection(std::span<const double> values, bool lowerIsBetter, double slope) {
    const std::size_t n = values.size();
    if (n < 2) return TrendDirection::stable;
    const double mean = meanOf(values);
    if (mean == 0) return TrendDirection::stable;
    // The fitted change from first to last value, relative to the mean: slope 2 over 10, 12, 14
    // gives 2 * 2 / 12, about 0.33. The absolute mean keeps the slope's sign for negative series.
    const double rel = slope * static_cast<double>(n - 1) / std::fabs(mean);
    if (std::isnan(rel) || std::fabs(rel) < changeThreshold) return TrendDirection::stable;
    return (rel > 0) != lowerIsBetter ? TrendDirection::improving : TrendDirection::degrading;
}

TrendDirection seriesDirection(std::span<const double> values, bool lowerIsBetter) {
    const auto fit = linearFit(values);
    return fit ? trendDirection(values, lowerIsBetter, fit->slope) : TrendDirection::stable;
}

std::optional<DeltaBadge> deltaBadge(double current, double previous, bool lowerIsBetter) {
    // Written as a negation so that NaN is refused along with 0 and negatives.
    if (!(previous > 0)) return std::nullopt;
    const double change = (current - previous) / previous;
    if (std::isnan(change) || std::fabs(change) < changeThreshold) return std::nullopt;
    // Arrow and colour show better or worse, while the percentage keeps the sign of the change: 12
    // after 10 with lower better gives a red down arrow and "+20%".
    const bool worse = (current > previous) == lowerIsBetter;
    if (worse) return DeltaBadge{"arrow.down", Palette::red(), signedPercentText(change)};
    return DeltaBadge{"arrow.up", Palette::green(), signedPercentText(change)};
}

}  // namespace plovermarch
