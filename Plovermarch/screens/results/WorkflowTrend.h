#pragma once
// One workflow's graded values over the comparable runs, as the verdict cards show them.

#include <map>
#include <string>
#include <vector>

#include "data/BenchmarkResult.h"

namespace plovermarch {

struct WorkflowTrend {
    std::vector<double> series;  // newest first: one value per run that has one, in run order
    bool lowerIsBetter = false;

    bool operator==(const WorkflowTrend&) const = default;
};

// Keyed by verdict id ("dev", "audio-rec"…).
using WorkflowTrendMap = std::map<std::string, WorkflowTrend, std::less<>>;

// Grades every run of `comparable` (the shown run first) and gathers each workflow's trend
// values in that order; the last run's lower-is-better flag wins. Empty with fewer than two
// runs; a workflow without any trend value has no entry, one with a single value keeps it.
WorkflowTrendMap workflowTrends(const std::vector<BenchmarkResult>& comparable);

}  // namespace plovermarch
