/*
 * Turns plain values into what the main window shows, keeping no state between calls. detailPane
 * makes the main choice: the history route comes first, then runConcernsShownVolume tells whether
 * the run belongs to the selection, a question idleNote asks too. runVolumeWasPulled tells a
 * selection lost with its volume from one the user changed. The other functions build sentences
 * and the sidebar's dates.
 */
#include "app/ContentViewRules.h"

#include <algorithm>

#include "data/NumberText.h"

namespace plovermarch {
namespace {

using RunState = BenchmarkViewModel::RunState;

// The name of the folder that holds a leftover working folder; "/" for one at the root.
std::string holderName(const std::filesystem::path& orphan) {
    const std::filesystem::path holder = orphan.parent_path();
    const std::string name = holder.filename().string();
    // A holder at the root has an empty filename(), so its whole path stands in: "/x" gives "/",
    // while "/mnt/usb/x" gives "usb".
    return name.empty() ? holder.string() : name;
}

}  // namespace

HistoryRoute toggledHistory(const HistoryRoute& route) {
    return route.isActive() ? HistoryRoute::none() : HistoryRoute::browser();
}

bool runConcernsShownVolume(const DetailInputs& inputs) {
    return inputs.selectedMountPath == inputs.activeVolumePath;
}

bool runVolumeWasPulled(const std::optional<std::string>& previousSelection,
                        const std::optional<std::string>& activeVolumePath, RunState state,
                        const std::vector<VolumeInfo>& volumes) {
    // Two absent optionals compare equal, so an absent selection is refused first; the dereference
    // in the lambda below relies on that too.
    if (!previousSelection || previousSelection != activeVolumePath) return false;
    if (state != RunState::running && state != RunState::failed) return false;
    // An empty list counts as the volume being gone, since none_of is true for it.
    return std::none_of(volumes.begin(), volumes.end(), [&](const VolumeInfo& volume) {
        return volume.mountURL == *previousSelection;
    });
}

DetailPane detailPane(const DetailInputs& inputs) {
    switch (inputs.route) {
        case HistoryRoute::Kind::run: return DetailPane::historyRun;
        case HistoryRoute::Kind::browser: return DetailPane::historyBrowser;
        case HistoryRoute::Kind::none: break;
    }
    // A run on another volume falls through to the selection's own results or idle pane: with "/a"
    // running and "/b" selected, progress is not shown. Once the volume has gone the paths may no
    // longer match, so runVolumeGone stands in for the match.
    const bool shown = runConcernsShownVolume(inputs) || inputs.runVolumeGone;
    if (inputs.state == RunState::running && shown) return DetailPane::progress;
    if (inputs.state == RunState::failed && shown) return DetailPane::failure;
    if (inputs.selectedHasResult) return DetailPane::results;
    return DetailPane::idle;
}

bool failureCanRetry(const DetailInputs& inputs) { return !inputs.runVolumeGone; }

std::optional<std::string> idleNote(const DetailInputs& inputs) {
    if (inputs.state == RunState::cancelled && runConcernsShownVolume(inputs)) {
        return "Run cancelled.";
    }
    return std::nullopt;
}

std::string failureMessage(const std::optional<std::string>& errorMessage) {
    return errorMessage.value_or("The benchmark failed.");
}

std::map<std::string, Timestamp> measuredDates(const std::vector<VolumeInfo>& volumes,
                                               const History& results) {
    std::map<std::string, Timestamp> dates;
    for (const VolumeInfo& volume : volumes) {
        const auto found = results.find(volume.mountURL);
        // A volume can have an entry with no results in it, and front() on an empty container is
        // undefined.
        if (found != results.end() && !found->second.empty()) {
            dates[volume.mountURL] = found->second.front().finishedAt;
        }
    }
    return dates;
}

std::string orphanAlertMessage(const std::vector<std::filesystem::path>& orphans) {
    const bool one = orphans.size() == 1;
    std::string names;
    for (const auto& orphan : orphans) {
        if (!names.empty()) names += ", ";
        names += holderName(orphan);
    }
    return "Plovermarch found " + formatInteger(static_cast<std::int64_t>(orphans.size())) +
           " leftover temp " + (one ? "folder was" : "folders were") +
           " from an interrupted benchmark on: " + names + ".\n\nClean Up removes " +
           (one ? "it" : "them") + " to reclaim space.";
}

}  // namespace plovermarch
