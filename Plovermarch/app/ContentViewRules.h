#pragma once
// What the main window shows when, as pure functions of the run model's and the volume store's
// values: the history route and its transitions, the pane of the detail column, the sidebar's
// measured dates and the leftover-folder alert's message.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/BenchmarkResult.h"
#include "data/RecordJson.h"
#include "data/Timestamp.h"
#include "data/VolumeInfo.h"
#include "shell/model/BenchmarkViewModel.h"

namespace plovermarch {

// Whether a history screen replaces the run-state pane, and which run it shows.
struct HistoryRoute {
    enum class Kind { run, none, browser };
    Kind kind = Kind::none;
    std::optional<BenchmarkResult> run;  // the run picked in the browser, for Kind::run

    static HistoryRoute none() { return {}; }
    static HistoryRoute browser() { return {Kind::browser, std::nullopt}; }
    static HistoryRoute showing(BenchmarkResult result) { return {Kind::run, std::move(result)}; }
    bool isActive() const { return kind != Kind::none; }
};

// The sidebar's history button: opens the browser from no history screen, else leaves history.
HistoryRoute toggledHistory(const HistoryRoute& route);

enum class DetailPane { historyRun, historyBrowser, progress, failure, results, idle };

// The values the detail pane is chosen from.
struct DetailInputs {
    HistoryRoute::Kind route = HistoryRoute::Kind::none;
    BenchmarkViewModel::RunState state = BenchmarkViewModel::RunState::idle;
    std::optional<std::string> activeVolumePath;  // the volume of the current or last run
    std::optional<std::string> selectedMountPath;
    bool selectedHasResult = false;  // the selected volume has a kept result
    // The run's volume left the list while it was shown (it was unplugged or unmounted under
    // the run): its progress or failure stays in view until the user picks a volume.
    bool runVolumeGone = false;
};

// Both absent counts as the same volume; one absent as another volume.
bool runConcernsShownVolume(const DetailInputs& inputs);

// Whether the selection left `previousSelection` because the run's volume went away: it was the
// volume of the run, which is going or failed, and the list no longer holds it.
bool runVolumeWasPulled(const std::optional<std::string>& previousSelection,
                        const std::optional<std::string>& activeVolumePath,
                        BenchmarkViewModel::RunState state, const std::vector<VolumeInfo>& volumes);

// A history screen while one is open, else the first matching rule: progress and failure of the
// shown volume's run (or of the run whose volume went), its latest result, the idle pane.
DetailPane detailPane(const DetailInputs& inputs);

// "Try Again" runs the selected volume, which is the failed one unless that one went away.
bool failureCanRetry(const DetailInputs& inputs);

// The idle pane's note: "Run cancelled." after a cancelled run of the shown volume.
std::optional<std::string> idleNote(const DetailInputs& inputs);

// The failure pane's sentence: the run's own, else a plain one.
std::string failureMessage(const std::optional<std::string>& errorMessage);

// Mount path -> finish time of the newest kept result, for every listed volume that has one.
std::map<std::string, Timestamp> measuredDates(const std::vector<VolumeInfo>& volumes,
                                               const History& results);

// "Plovermarch found N leftover temp folder(s) ... on: <names>.\n\nClean Up removes ...", where
// each name is the folder that holds a leftover working folder.
std::string orphanAlertMessage(const std::vector<std::filesystem::path>& orphans);

}  // namespace plovermarch
