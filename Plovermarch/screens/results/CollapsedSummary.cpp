/*
 * Picks one line for a verdict by falling through its texts until one is there: a stat with value
 * "7" and caption "days" gives "7 days".
 */
#include "screens/results/CollapsedSummary.h"

#include "screens/shared/WorkflowPresentation.h"

namespace plovermarch {

std::string collapsedSummary(const WorkflowVerdict& verdict) {
    if (!verdict.metricStats.empty()) {
        const MetricStat& first = verdict.metricStats.front();
        return first.value + " " + first.caption;
    }
    if (!verdict.measuredValue.empty()) return verdict.measuredValue;
    return std::string(cardDescription(verdict.workflow));
}

}  // namespace plovermarch
