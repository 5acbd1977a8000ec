#pragma once
// The numbers behind a chart's axes: round tick values, automatic domains and the linear map
// from data to pixels. Pure functions.

#include <vector>

#include "shell/chart/Chart.h"

namespace plovermarch {

class ChartScale {
public:
    ChartScale(ChartDomain domain, double rangeStart, double rangeEnd)
        : domain_(domain), start_(rangeStart), end_(rangeEnd) {}

    ChartDomain domain() const { return domain_; }
    // Data value -> pixel; a zero-width domain maps everything to the range's middle.
    double map(double value) const;
    // Pixel -> data value.
    double invert(double pixel) const;

    // A round step (1, 2 or 5 times a power of ten) that cuts the span into about `count` parts.
    static double niceStep(double span, int count);
    // The multiples of the nice step that lie inside the domain, ascending; with wholeNumbers
    // the step is at least 1.
    static std::vector<double> niceTicks(ChartDomain domain, int count = 5, bool wholeNumbers = false);
    // The extent of the values widened to round values (and to 0 when asked);
    // a single value or none gives a domain of width 1 around it (0 to 1 for zeros with zero).
    static ChartDomain automaticDomain(double minimum, double maximum, bool includeZero, int count = 5);

private:
    ChartDomain domain_;
    double start_;
    double end_;
};

}  // namespace plovermarch
