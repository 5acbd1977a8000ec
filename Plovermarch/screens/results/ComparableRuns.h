#pragma once
// Which earlier runs a result can be compared with: runs of the same mode and iteration count
// (or, for records without a mode, the same whole-MiB test size). Pure.

#include <string>
#include <vector>

#include "data/BenchmarkResult.h"

namespace plovermarch {

// "Quick|it:2", "Full|it:3", "|it:2" for an empty stored mode, or "size:256MiB|it:2" for a
// record stored without one.
std::string comparabilityKey(const BenchmarkResult& run);

// The entries of `history` with the same key as `result`, in history order, with `result` put
// first unless the first kept entry already equals it. Never empty; the first entry is always
// `result`. A result that appears again further down is listed twice.
std::vector<BenchmarkResult> comparableRuns(const BenchmarkResult& result,
                                            const std::vector<BenchmarkResult>& history);

}  // namespace plovermarch
