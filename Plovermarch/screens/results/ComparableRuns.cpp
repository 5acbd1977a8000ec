/*
 * Reduces each run to a text key and keeps the history entries whose key equals the result's.
 */
#include "screens/results/ComparableRuns.h"

#include "data/NumberText.h"

namespace plovermarch {

std::string comparabilityKey(const BenchmarkResult& run) {
    // The shift drops any part of a MiB: 268435456 and 268435457 bytes both give "size:256MiB".
    const std::string mode = run.runMode ? *run.runMode
                                         : "size:" + formatInteger(run.testFileBytes >> 20) + "MiB";
    return mode + "|it:" + formatInteger(run.iterations);
}

std::vector<BenchmarkResult> comparableRuns(const BenchmarkResult& result,
                                            const std::vector<BenchmarkResult>& history) {
    const std::string key = comparabilityKey(result);
    std::vector<BenchmarkResult> runs;
    for (const auto& entry : history) {
        if (comparabilityKey(entry) == key) runs.push_back(entry);
    }
    // The empty test comes first because front() must not be called on an empty vector.
    if (runs.empty() || !(runs.front() == result)) runs.insert(runs.begin(), result);
    return runs;
}

}  // namespace plovermarch
