#pragma once
// The run history as the history screens show it: every drive ever measured, identified by its
// volume name and file system (not its mount path, so a drive mounted elsewhere, or no longer
// mounted, is still the same drive), its runs grouped by run mode, and the one read speed each
// run is listed with. Pure functions of their arguments.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/BenchmarkResult.h"
#include "data/History.h"
#include "data/VolumeInfo.h"
#include "screens/shared/TrendArithmetic.h"

namespace plovermarch {

// Volume name, U+0000, file-system type; compared exactly.
std::string deviceKey(const BenchmarkResult& run);
std::string deviceKey(const VolumeInfo& volume);

struct HistoryDevice {
    std::string id;                    // the device key
    std::string name;                  // of the newest run; "Unknown" without runs
    std::string fsType;                // of the newest run; empty without runs
    std::vector<BenchmarkResult> runs;  // newest first
    bool isConnected = false;          // a volume listed now has the key
    bool isNetwork = false;            // some run carries a durability note
};

struct RunModeGroup {
    std::string label;  // the run mode, or "Earlier runs" for runs recorded without one
    std::vector<BenchmarkResult> runs;  // newest first
};

std::set<std::string> connectedDeviceKeys(const std::vector<VolumeInfo>& volumes);

// Connected devices first, then the one whose newest run finished later; ties keep key order.
std::vector<HistoryDevice> buildDevices(const History& history,
                                        const std::set<std::string>& connectedKeys);

// Every run of the run's device across all mount paths, newest first (the device's `runs`).
std::vector<BenchmarkResult> deviceRuns(const BenchmarkResult& run, const History& history);

// The device runs that finished no later than `run`, in their order: what the results screen of
// a past run may compare it with.
std::vector<BenchmarkResult> earlierRuns(const BenchmarkResult& run,
                                         const std::vector<BenchmarkResult>& deviceRuns);

// Groups ordered by their newest run, newest first.
std::vector<RunModeGroup> groupRunsByMode(const std::vector<BenchmarkResult>& runs);

// The sustained read's overall rate when the run has one (even 0), else the "seq1m-r-q8"
// median, else none. MB/s.
std::optional<double> headlineReadSpeed(const BenchmarkResult& run);

// "1.53 GB/s" from 1000 MB/s up, else "999 MB/s".
std::string formatSpeed(double mbPerSecond);

// The speed a history row shows: formatSpeed of a headline speed above 0, else "—".
std::string runSpeedText(const BenchmarkResult& run);

// The change of a row's headline speed against the next older run of its group; none when
// either speed is missing or not above 0, or the change is below 4 %.
std::optional<DeltaBadge> changeBadge(const BenchmarkResult& run, const BenchmarkResult* previous);

// "1 run", "24 runs".
std::string runCountText(std::size_t count);

}  // namespace plovermarch
