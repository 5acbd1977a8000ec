#pragma once
// The per-pass measurements of a run reduced to one AggregatedProfile per profile id. Pure.

#include <span>
#include <vector>

#include "data/AggregatedProfile.h"
#include "data/ProfileMeasurement.h"

namespace plovermarch {

// Grouped by id in order of first appearance; each group keeps its measurement order.
std::vector<AggregatedProfile> aggregateMeasurements(std::span<const ProfileMeasurement> runs);

// The run at position (n - 1) / 2 after a stable ascending sort by mbPerSec: the lower middle
// for an even count, the earlier of equal runs. REQUIRES: runs not empty.
const ProfileMeasurement& medianRun(std::span<const ProfileMeasurement> runs);

}  // namespace plovermarch
