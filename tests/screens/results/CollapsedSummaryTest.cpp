/*
 * Checks the fallback order of a collapsed card's one-line summary, each case removing the source
 * that the previous ones used.
 */
#include <gmock/gmock.h>

#include "screens/results/CollapsedSummary.h"

namespace plovermarch {
namespace {

// The workflow is fixed because the last fallback is its description, which the final case spells
// out.
WorkflowVerdict verdict(std::vector<MetricStat> stats, std::string measured) {
    WorkflowVerdict v;
    v.workflow = Workflow::virtualMachines;
    v.metricStats = std::move(stats);
    v.measuredValue = std::move(measured);
    return v;
}

TEST(CollapsedSummary, FirstStatThenMeasuredValueThenDescription) {
    struct Case {
        WorkflowVerdict verdict;
        std::string summary;
    };
    // The first case fills everything: only the first stat is used, as value then label, and the
    // measured value is ignored.
    const Case cases[] = {
        {verdict({{"85 µs", "avg latency"}, {"210 µs", "p99 latency"}}, "85 µs avg"),
         "85 µs avg latency"},
        {verdict({{"12k", "IOPS (QD1)"}}, ""), "12k IOPS (QD1)"},
        {verdict({}, "—"), "—"},
        {verdict({}, ""),
         "Parallels/UTM VMs, Docker — small random mixed read+write to the disk image"},
    };
    for (const auto& c : cases) EXPECT_EQ(collapsedSummary(c.verdict), c.summary);
}

}  // namespace
}  // namespace plovermarch
