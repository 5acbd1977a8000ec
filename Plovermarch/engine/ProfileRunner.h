#pragma once
// Measures one profile: one pass of the worker pool over the whole test file.

#include <cstdint>

#include "data/ProfileMeasurement.h"
#include "engine/ProfileCatalogue.h"
#include "engine/WorkerPool.h"

namespace plovermarch {

// Blocks for the whole pass. `pool` is a fresh pool, already registered where a cancel can
// reach it; a cancelled pass still gives a measurement of what was done.
// REQUIRES: profile.queueDepth >= 1; fd open (openTestFile).
ProfileMeasurement runProfile(const ProfileSpec& profile, int fd, std::int64_t testFileBytes,
                              WorkerPool& pool);

}  // namespace plovermarch
