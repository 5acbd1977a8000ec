#include "data/Aggregation.h"

#include <algorithm>
#include <cassert>
#include <string_view>
#include <vector>

namespace plovermarch {

std::vector<AggregatedProfile> aggregateMeasurements(std::span<const ProfileMeasurement> runs) {
    std::vector<std::vector<ProfileMeasurement>> groups;
    for (const ProfileMeasurement& run : runs) {
        const auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& members) {
            return members.front().id == run.id;
        });
        if (group == groups.end()) {
            groups.push_back({run});
        } else {
            group->push_back(run);
        }
    }
    std::vector<AggregatedProfile> aggregated;
    aggregated.reserve(groups.size());
    for (const auto& group : groups) aggregated.push_back(AggregatedProfile::aggregate(group));
    return aggregated;
}

const ProfileMeasurement& medianRun(std::span<const ProfileMeasurement> runs) {
    assert(!runs.empty());
    std::vector<const ProfileMeasurement*> sorted;
    sorted.reserve(runs.size());
    for (const ProfileMeasurement& run : runs) sorted.push_back(&run);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto* a, const auto* b) { return a->mbPerSec < b->mbPerSec; });
    return *sorted[(sorted.size() - 1) / 2];
}

}  // namespace plovermarch
