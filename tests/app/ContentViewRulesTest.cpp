#include <gmock/gmock.h>

#include "app/ContentViewRules.h"
#include "support/ResultBuilder.h"

namespace plovermarch {
namespace {

using RunState = BenchmarkViewModel::RunState;
using Kind = HistoryRoute::Kind;

const std::string volumeA = "/mnt/A";
const std::string volumeB = "/mnt/B";

TEST(ContentViewRulesTest, DetailPaneFollowsTheRunOfTheShownVolume) {
    struct Row {
        Kind route;
        RunState state;
        std::optional<std::string> active;
        std::optional<std::string> selected;
        bool selectedHasResult;
        DetailPane pane;
        bool cancelledNote;
        bool runVolumeGone = false;
    };
    const std::vector<Row> rows = {
        // Running: progress only for the volume being run.
        {Kind::none, RunState::running, volumeA, volumeA, false, DetailPane::progress, false},
        {Kind::none, RunState::running, volumeA, volumeA, true, DetailPane::progress, false},
        {Kind::none, RunState::running, volumeA, volumeB, true, DetailPane::results, false},
        {Kind::none, RunState::running, volumeA, volumeB, false, DetailPane::idle, false},
        {Kind::none, RunState::running, volumeA, std::nullopt, false, DetailPane::idle, false},
        // Failed: the failure pane only for the failed volume, even over its kept results.
        {Kind::none, RunState::failed, volumeA, volumeA, true, DetailPane::failure, false},
        {Kind::none, RunState::failed, volumeA, volumeB, true, DetailPane::results, false},
        {Kind::none, RunState::failed, volumeA, volumeB, false, DetailPane::idle, false},
        // Cancelled: the note only without a kept result of the run's volume.
        {Kind::none, RunState::cancelled, volumeA, volumeA, false, DetailPane::idle, true},
        {Kind::none, RunState::cancelled, volumeA, volumeA, true, DetailPane::results, true},
        {Kind::none, RunState::cancelled, volumeA, volumeB, false, DetailPane::idle, false},
        // Completed and idle.
        {Kind::none, RunState::completed, volumeA, volumeA, true, DetailPane::results, false},
        {Kind::none, RunState::idle, std::nullopt, volumeA, true, DetailPane::results, false},
        {Kind::none, RunState::idle, std::nullopt, volumeA, false, DetailPane::idle, false},
        // No run yet and no selection: both absent counts as the same volume, nothing to show.
        {Kind::none, RunState::idle, std::nullopt, std::nullopt, false, DetailPane::idle, false},
        // The run's volume went from the list while shown: its progress and failure stay.
        {Kind::none, RunState::running, volumeA, volumeB, true, DetailPane::progress, false, true},
        {Kind::none, RunState::failed, volumeA, volumeB, true, DetailPane::failure, false, true},
        {Kind::none, RunState::cancelled, volumeA, volumeB, false, DetailPane::idle, false, true},
        // A history screen replaces everything, also during the shown volume's run.
        {Kind::browser, RunState::running, volumeA, volumeA, true, DetailPane::historyBrowser, false},
        {Kind::run, RunState::failed, volumeA, volumeA, true, DetailPane::historyRun, false},
    };
    for (const Row& row : rows) {
        const DetailInputs inputs{row.route,    row.state,
                                  row.active,   row.selected,
                                  row.selectedHasResult, row.runVolumeGone};
        SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(row.state) << ", active "
                                        << row.active.value_or("-") << ", selected "
                                        << row.selected.value_or("-"));
        EXPECT_EQ(detailPane(inputs), row.pane);
        EXPECT_EQ(idleNote(inputs), row.cancelledNote ? std::optional<std::string>("Run cancelled.")
                                                      : std::nullopt);
        // Trying again would run the selected volume, which is another one.
        EXPECT_EQ(failureCanRetry(inputs), !row.runVolumeGone);
    }
}

TEST(ContentViewRulesTest, TheRunsVolumeWasPulledOnlyWhenItLeftTheListDuringItsRunOrFailure) {
    const std::vector<VolumeInfo> withoutA = {VolumeInfo{.mountURL = volumeB}};
    const std::vector<VolumeInfo> withA = {VolumeInfo{.mountURL = volumeA}, VolumeInfo{.mountURL = volumeB}};
    const struct {
        const char* name;
        std::optional<std::string> previous;
        RunState state;
        const std::vector<VolumeInfo>& volumes;
        bool pulled;
    } cases[] = {
        {"gone while running", volumeA, RunState::running, withoutA, true},
        {"gone after failing", volumeA, RunState::failed, withoutA, true},
        {"gone after completing", volumeA, RunState::completed, withoutA, false},
        {"gone after a cancel", volumeA, RunState::cancelled, withoutA, false},
        {"still listed: the user picked another", volumeA, RunState::running, withA, false},
        {"another volume went", volumeB, RunState::running, withA, false},
        {"nothing was selected", std::nullopt, RunState::running, withoutA, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runVolumeWasPulled(c.previous, volumeA, c.state, c.volumes), c.pulled);
    }
}

TEST(ContentViewRulesTest, HistoryButtonOpensTheBrowserAndLeavesAnyHistoryScreen) {
    EXPECT_EQ(toggledHistory(HistoryRoute::none()).kind, Kind::browser);
    EXPECT_EQ(toggledHistory(HistoryRoute::browser()).kind, Kind::none);
    EXPECT_EQ(toggledHistory(HistoryRoute::showing(ResultBuilder().build())).kind, Kind::none);
}

TEST(ContentViewRulesTest, FailureMessageFallsBackToAPlainSentence) {
    EXPECT_EQ(failureMessage("Couldn't write to the volume."), "Couldn't write to the volume.");
    EXPECT_EQ(failureMessage(std::nullopt), "The benchmark failed.");
}

TEST(ContentViewRulesTest, MeasuredDatesAreTheNewestResultOfEachListedVolume) {
    const Timestamp newest = Timestamp{} + std::chrono::hours(500000);
    const Timestamp older = newest - std::chrono::hours(30);
    VolumeInfo a{volumeA, "sdc1", "A", "ext4"};
    VolumeInfo b{volumeB, "sdd1", "B", "ext4"};
    const History results = {
        {volumeA, {ResultBuilder().volume("A", volumeA).finishedAt(newest).build(),
                   ResultBuilder().volume("A", volumeA).finishedAt(older).build()}},
        {volumeB, {}},
        {"/mnt/gone", {ResultBuilder().volume("Gone", "/mnt/gone").finishedAt(older).build()}},
    };
    EXPECT_THAT(measuredDates({a, b}, results),
                testing::ElementsAre(testing::Pair(volumeA, newest)));
}

TEST(ContentViewRulesTest, OrphanMessageNamesTheFolderHoldingEachLeftover) {
    EXPECT_EQ(orphanAlertMessage({"/media/Stick/.plovermarch-tmp"}),
              "Plovermarch found 1 leftover temp folder was from an interrupted benchmark on: "
              "Stick.\n\nClean Up removes it to reclaim space.");
    EXPECT_EQ(orphanAlertMessage({"/media/Archive/.plovermarch-tmp",
                                  "/home/u/.cache/Plovermarch/.plovermarch-tmp"}),
              "Plovermarch found 2 leftover temp folders were from an interrupted benchmark on: "
              "Archive, Plovermarch.\n\nClean Up removes them to reclaim space.");
    EXPECT_EQ(orphanAlertMessage({"/.plovermarch-tmp"}),
              "Plovermarch found 1 leftover temp folder was from an interrupted benchmark on: "
              "/.\n\nClean Up removes it to reclaim space.");
}

}  // namespace
}  // namespace plovermarch
