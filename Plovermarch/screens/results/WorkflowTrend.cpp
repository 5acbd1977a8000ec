/*
 * Collects per-workflow series by walking the runs in the order given and appending each graded
 * value.
 */
#include "screens/results/WorkflowTrend.h"

#include "verdicts/WorkflowVerdict.h"

namespace plovermarch {

WorkflowTrendMap workflowTrends(const std::vector<BenchmarkResult>& comparable) {
    WorkflowTrendMap trends;
    if (comparable.size() < 2) return trends;
    for (const auto& run : comparable) {
        for (const auto& verdict : WorkflowVerdict::verdicts(run)) {
            // Tested before the map lookup, which would otherwise create an empty entry; a series
            // can therefore be shorter than the list of runs.
            if (!verdict.trendValue) continue;
            WorkflowTrend& trend = trends[std::string(verdict.id())];
            trend.series.push_back(*verdict.trendValue);
            trend.lowerIsBetter = verdict.trendLowerIsBetter;
        }
    }
    return trends;
}

}  // namespace plovermarch
