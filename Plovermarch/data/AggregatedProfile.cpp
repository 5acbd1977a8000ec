#include "data/AggregatedProfile.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "data/Aggregation.h"
#include "data/CurveAnalysis.h"
#include "data/ProfileMeasurement.h"

namespace plovermarch {

namespace {
template <typename Field>
std::vector<double> valuesOf(std::span<const ProfileMeasurement> runs, Field field) {
    std::vector<double> values;
    values.reserve(runs.size());
    for (const ProfileMeasurement& run : runs) values.push_back(run.*field);
    return values;
}
}  // namespace

AggregatedProfile AggregatedProfile::aggregate(std::span<const ProfileMeasurement> runs) {
    assert(!runs.empty());
    const ProfileMeasurement& first = runs.front();
    const ProfileMeasurement& median = medianRun(runs);
    const std::vector<double> mbPerSec = valuesOf(runs, &ProfileMeasurement::mbPerSec);
    const std::vector<double> iops = valuesOf(runs, &ProfileMeasurement::iops);
    const auto [mbMin, mbMax] = std::minmax_element(mbPerSec.begin(), mbPerSec.end());
    const auto [iopsMin, iopsMax] = std::minmax_element(iops.begin(), iops.end());

    AggregatedProfile profile;
    profile.id = first.id;
    profile.label = first.label;
    profile.kind = first.kind;
    profile.queueDepth = first.queueDepth;
    profile.requestedBlock = first.requestedBlock;
    profile.actualBlock = first.actualBlock;
    profile.randomOffsets = first.randomOffsets;
    profile.iterations = static_cast<std::int64_t>(runs.size());
    profile.mbPerSecMedian = CurveAnalysis::median(mbPerSec);
    profile.mbPerSecMin = *mbMin;
    profile.mbPerSecMax = *mbMax;
    profile.miBPerSecMedian = median.miBPerSec;
    profile.iopsMedian = CurveAnalysis::median(iops);
    profile.iopsMin = *iopsMin;
    profile.iopsMax = *iopsMax;
    profile.latency = median.latency;
    profile.durability = median.durability;
    for (const ProfileMeasurement& run : runs) {
        profile.ioErrors += run.ioErrors;
        profile.cancelled = profile.cancelled || run.cancelled;
    }
    return profile;
}

}  // namespace plovermarch
