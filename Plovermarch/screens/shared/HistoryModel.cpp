/*
 * Regroups a history stored by mount path into one by device, and derives the texts and badges its
 * rows show. Runs are collected under their device key, sorted newest first, and only then
 * summarised, because names and ordering are read from the front of each sorted list. Device
 * groups and run-mode groups are built and ordered the same way. The row texts and change badges
 * rest on a single choice of headline read speed, so a row and its badge speak of the same figure.
 */
#include "screens/shared/HistoryModel.h"

#include <algorithm>
#include <map>

#include "data/NumberText.h"
#include "verdicts/VerdictText.h"

namespace plovermarch {

namespace {

// The separator keeps the two parts distinct: without it "ab" with "c" and "a" with "bc" would
// give the same key. It is appended as a char, since a "\0" literal would append nothing.
std::string keyOf(const std::string& name, const std::string& fsType) {
    std::string key = name;
    key += '\0';
    key += fsType;
    return key;
}

// Stable, so runs that finished at the same instant keep the order they came in.
void sortNewestFirst(std::vector<BenchmarkResult>& runs) {
    std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
        return a.finishedAt > b.finishedAt;
    });
}

// Runs of a list without runs count as finished at the earliest representable date.
Timestamp newestFinish(const std::vector<BenchmarkResult>& runs) {
    // Reads only the front, so the list must already be sorted newest first.
    return runs.empty() ? Timestamp::min() : runs.front().finishedAt;
}

std::map<std::string, std::vector<BenchmarkResult>> runsByDevice(const History& history) {
    std::map<std::string, std::vector<BenchmarkResult>> groups;
    for (const auto& [path, runs] : history) {
        // Runs of one drive kept under several mount paths meet here in path order, not by date,
        // so the groups still need sorting.
        for (const auto& run : runs) groups[deviceKey(run)].push_back(run);
    }
    return groups;
}

HistoryDevice makeDevice(std::string key, std::vector<BenchmarkResult> runs,
                         const std::set<std::string>& connectedKeys) {
    // Must come before the fields below, which take the name and file system from the front run.
    sortNewestFirst(runs);
    HistoryDevice device;
    device.name = runs.empty() ? "Unknown" : runs.front().volumeName;
    device.fsType = runs.empty() ? "" : runs.front().fsType;
    device.isConnected = connectedKeys.contains(key);
    device.isNetwork = std::any_of(runs.begin(), runs.end(),
                                   [](const auto& run) { return run.durabilityNote.has_value(); });
    // Moved last, because the connection check above still reads the key and the fields above
    // still read the runs.
    device.id = std::move(key);
    device.runs = std::move(runs);
    return device;
}

bool isPositive(std::optional<double> speed) { return speed && *speed > 0; }

}  // namespace

std::string deviceKey(const BenchmarkResult& run) { return keyOf(run.volumeName, run.fsType); }

std::string deviceKey(const VolumeInfo& volume) {
    return keyOf(volume.displayName, volume.filesystemType);
}

std::set<std::string> connectedDeviceKeys(const std::vector<VolumeInfo>& volumes) {
    std::set<std::string> keys;
    for (const auto& volume : volumes) keys.insert(deviceKey(volume));
    return keys;
}

std::vector<HistoryDevice> buildDevices(const History& history,
                                        const std::set<std::string>& connectedKeys) {
    std::vector<HistoryDevice> devices;
    // The map iterates in key order, which the stable sort below preserves for ties. Its keys are
    // const and get copied, while the runs can be moved out because the map is a temporary.
    for (auto& [key, runs] : runsByDevice(history)) {
        devices.push_back(makeDevice(key, std::move(runs), connectedKeys));
    }
    std::stable_sort(devices.begin(), devices.end(), [](const auto& a, const auto& b) {
        if (a.isConnected != b.isConnected) return a.isConnected;
        return newestFinish(a.runs) > newestFinish(b.runs);
    });
    return devices;
}

std::vector<BenchmarkResult> deviceRuns(const BenchmarkResult& run, const History& history) {
    const std::string key = deviceKey(run);
    std::vector<BenchmarkResult> runs;
    for (const auto& [path, kept] : history) {
        std::copy_if(kept.begin(), kept.end(), std::back_inserter(runs),
                     [&](const auto& candidate) { return deviceKey(candidate) == key; });
    }
    sortNewestFirst(runs);
    return runs;
}

std::vector<BenchmarkResult> earlierRuns(const BenchmarkResult& run,
                                         const std::vector<BenchmarkResult>& deviceRuns) {
    std::vector<BenchmarkResult> earlier;
    // The comparison includes equality, so the run itself stays in the result when it is in the
    // list, along with others that finished at the same instant.
    std::copy_if(deviceRuns.begin(), deviceRuns.end(), std::back_inserter(earlier),
                 [&](const auto& candidate) { return candidate.finishedAt <= run.finishedAt; });
    return earlier;
}

std::vector<RunModeGroup> groupRunsByMode(const std::vector<BenchmarkResult>& runs) {
    std::vector<RunModeGroup> groups;
    for (const auto& run : runs) {
        const std::string label = run.runMode.value_or("Earlier runs");
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.label == label; });
        // Inserting may reallocate the vector, so the iterator is replaced by the one insert
        // returns before it is used.
        if (group == groups.end()) group = groups.insert(groups.end(), RunModeGroup{label, {}});
        group->runs.push_back(run);
    }
    // Each group is sorted first, since the ordering of the groups looks at their front runs.
    for (auto& group : groups) sortNewestFirst(group.runs);
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        return newestFinish(a.runs) > newestFinish(b.runs);
    });
    return groups;
}

std::optional<double> headlineReadSpeed(const BenchmarkResult& run) {
    // Reads follow the same rule as shareHeadlineRates; changing only one of them would let the
    // history and a shared summary disagree about a run.
    if (run.readThermal) return run.readThermal->overallMBps;
    if (const auto* sequential = run.profile("seq1m-r-q8")) return sequential->mbPerSecMedian;
    return std::nullopt;
}

std::string formatSpeed(double mbPerSecond) { return throughputText(mbPerSecond); }

std::string runSpeedText(const BenchmarkResult& run) {
    const auto speed = headlineReadSpeed(run);
    return isPositive(speed) ? formatSpeed(*speed) : "—";
}

std::optional<DeltaBadge> changeBadge(const BenchmarkResult& run, const BenchmarkResult* previous) {
    if (previous == nullptr) return std::nullopt;
    const auto current = headlineReadSpeed(run);
    const auto before = headlineReadSpeed(*previous);
    // Both speeds must be above 0, so a run listed with a dash never gets a badge. The false below
    // says that higher is better: 1100 after 1000 gives an improvement of +10%.
    if (!isPositive(current) || !isPositive(before)) return std::nullopt;
    return deltaBadge(*current, *before, false);
}

std::string runCountText(std::size_t count) {
    return count == 1 ? "1 run" : formatInteger(static_cast<std::int64_t>(count)) + " runs";
}

}  // namespace plovermarch
