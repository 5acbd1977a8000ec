#pragma once
// The one-sentence headline over a run's verdicts. Pure.

#include <string>
#include <vector>

#include "verdicts/WorkflowVerdict.h"

namespace plovermarch {

// Counts suitable and unsuitable verdicts (marginal and unknown ones count only in the total)
// and picks the first matching sentence: empty list, all suited, none suited, suited for video
// but not every small-file workflow, more unsuited than suited, else "Well suited to S of N…".
std::string overallSummary(const std::vector<WorkflowVerdict>& verdicts);

}  // namespace plovermarch
