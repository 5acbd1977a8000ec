#pragma once
// The sustained write and the sustained read: the test file walked in equal segments, each its
// own pass at queue depth 8, each reported as soon as it ends so the curve grows live. A cancel
// is seen between segments, never inside one; each phase stops at its own time cap. Runs on the
// run's thread and emits from it.

#include <cstdint>

#include "data/SustainedResult.h"
#include "engine/BenchmarkProgress.h"
#include "engine/Env.h"
#include "engine/RunBudget.h"
#include "engine/RunControl.h"

namespace plovermarch {

enum class SustainedKind { write, read };

// Request size of the sustained passes: 1 MiB rounded up to the page size, at least one page.
std::int64_t sustainedChunkBytes();

// ceil(fileBytes / segmentBytes), at least 1. REQUIRES: segmentBytes > 0.
std::int64_t sustainedSegmentCount(std::int64_t fileBytes, std::int64_t segmentBytes);

// Emits the phase's status, then for each segment its segment event followed by its status.
// Ends when every segment is done, the rest of the file is shorter than one chunk, a cancel is
// seen, the cap is reached (counted on env's clock from the phase's start) or a write filled the
// volume. A segment whose requests all failed fails the run (RunControl::failIfNothingSucceeded)
// and ends the phase as cancelled, unreported. REQUIRES: fd open for the whole file;
// budget.segmentBytes > 0 and a multiple of the page size.
SustainedResult runSustainedPhase(SustainedKind kind, int fd, std::int64_t fileBytes,
                                  const RunBudget& budget, RunControl& control, Env& env,
                                  const BenchmarkEventSink& emit);

}  // namespace plovermarch
