#include "shell/chart/ChartScale.h"

#include <algorithm>
#include <cmath>

namespace plovermarch {
namespace {

// Tolerance for values that should sit exactly on a multiple of the step.
constexpr double stepTolerance = 1e-9;

// k steps, computed so that steps below 1 give the nearest double to the decimal (3 x 0.2 = 0.6).
double multipleOf(double k, double step) {
    const double value = step < 1 ? k / std::round(1 / step) : k * step;
    return value + 0.0;  // + 0.0 turns -0 into 0
}

}  // namespace

double ChartScale::map(double value) const {
    const double span = domain_.upper - domain_.lower;
    if (span == 0) {
        return (start_ + end_) / 2;
    }
    return start_ + (value - domain_.lower) / span * (end_ - start_);
}

double ChartScale::invert(double pixel) const {
    if (end_ == start_) {
        return domain_.lower;
    }
    return domain_.lower + (pixel - start_) / (end_ - start_) * (domain_.upper - domain_.lower);
}

double ChartScale::niceStep(double span, int count) {
    if (!(span > 0) || !std::isfinite(span) || count < 1) {
        return 1;
    }
    const double rough = span / count;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double fraction = rough / magnitude;
    const double nice = fraction < 1.5 ? 1 : fraction < 3 ? 2 : fraction < 7 ? 5 : 10;
    return nice * magnitude;
}

std::vector<double> ChartScale::niceTicks(ChartDomain domain, int count, bool wholeNumbers) {
    std::vector<double> ticks;
    const double span = domain.upper - domain.lower;
    if (!(span > 0) || !std::isfinite(span)) {
        return ticks;
    }
    const double step = wholeNumbers ? std::max(1.0, niceStep(span, count)) : niceStep(span, count);
    const double first = std::ceil(domain.lower / step - stepTolerance);
    const double last = std::floor(domain.upper / step + stepTolerance);
    for (double k = first; k <= last; ++k) {
        ticks.push_back(multipleOf(k, step));
    }
    return ticks;
}

ChartDomain ChartScale::automaticDomain(double minimum, double maximum, bool includeZero, int count) {
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || minimum > maximum) {
        return {0, 1};
    }
    if (includeZero) {
        minimum = std::min(minimum, 0.0);
        maximum = std::max(maximum, 0.0);
    }
    if (minimum == maximum) {
        // Only zeros, with zero asked for: the axis starts at zero rather than below it.
        return includeZero && minimum == 0 ? ChartDomain{0, 1} : ChartDomain{minimum - 0.5, maximum + 0.5};
    }
    // Widen by a finer step than the ticks', so the plot wastes little room past the data.
    const double step = niceStep(maximum - minimum, 2 * count);
    return {multipleOf(std::floor(minimum / step + stepTolerance), step),
            multipleOf(std::ceil(maximum / step - stepTolerance), step)};
}

}  // namespace plovermarch
