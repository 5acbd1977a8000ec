#pragma once
// The sizes and times of one run.

#include <cstdint>
#include <optional>
#include <string>

namespace plovermarch {

struct RunBudget {
    double seqSeconds = 0;                 // each sequential profile pass
    double rndSeconds = 0;                 // each timed random and mixed profile pass
    std::int64_t latencyOpsPerWorker = 0;  // requests of each QD1 latency profile
    std::int64_t sweepOpsTotal = 0;        // requests of each sweep step, over its workers
    std::int64_t sustainedBytes = 0;       // test-file size asked for, before the preflight
    std::int64_t segmentBytes = 0;         // one sustained segment
    double sustainedCapSeconds = 0;        // time limit of each sustained phase

    static RunBudget quick() { return {0.3, 0.3, 200, 400, 268435456, 16777216, 20}; }
    static RunBudget full() { return {5, 5, 3000, 3000, 17179869184, 67108864, 180}; }

    // PLOVERMARCH_SUSTAINED_GIB: a positive whole number of GiB replaces sustainedBytes.
    static RunBudget applyingEnvironmentOverrides(RunBudget budget);

    // The value of PLOVERMARCH_SUSTAINED_GIB when it is set but ignored (not a positive whole
    // number of GiB that fits a byte count); none when unset or honoured.
    static std::optional<std::string> ignoredEnvironmentOverride();

    bool operator==(const RunBudget&) const = default;
};

}  // namespace plovermarch
