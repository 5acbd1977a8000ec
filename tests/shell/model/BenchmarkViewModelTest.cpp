/*
 * Drives the view model through whole benchmark runs with scripted services in place of the
 * engine, the clock, the log, the stored history and the folder scan. A test starts a run, sends
 * engine events through the script's sink and delivers the posted events, because the model
 * applies an event on its own thread and not when it is sent. It then compares the model's state
 * with what the script recorded. The tests near the end cover leftover folders, whose scan
 * finishes some time after it is asked for and may meet a run.
 */
#include <QtCore/qtestsupport_core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "DeliveredCallCounter.h"
#include "ScriptedRunServices.h"
#include "engine/ProfileCatalogue.h"
#include "engine/SustainedPhase.h"
#include "shell/model/BenchmarkViewModel.h"
#include "support/ScopedEnvironmentVariable.h"

namespace plovermarch {
namespace {

using scripted::DeliveredCallCounter;
using scripted::EngineCall;
using scripted::deliverPostedEvents;
using scripted::LogLine;
using RunState = BenchmarkViewModel::RunState;
using BudgetChoice = BenchmarkViewModel::BudgetChoice;
using ::testing::ElementsAre;

// The display name differs from the mount path, which lets the tests tell which of the two ends up
// in a log line.
VolumeInfo volumeAt(std::string mountPath, std::string name = "Data") {
    VolumeInfo v;
    v.mountURL = std::move(mountPath);
    v.displayName = std::move(name);
    v.filesystemType = "ext4";
    return v;
}

// The minute makes results differ, so comparing two of them tells which run they came from. The
// nine empty profiles are what the completion log counts as "9".
BenchmarkResult resultFor(const std::string& mountPath, int minute) {
    BenchmarkResult r;
    r.volumeMountPath = mountPath;
    r.finishedAt = Timestamp{} + std::chrono::minutes(minute);
    r.profiles.resize(9);
    return r;
}

// Takes the fraction before the message, the reverse of the order in the event, so that a test
// that doesn't care about the text can leave it out.
progress::Status status(BenchmarkPhase phase, double fraction, std::string message = "working") {
    return {phase, std::move(message), fraction};
}

// Just the index is set in the sample, which is enough to check order and count.
progress::Segment segment(std::string kind, std::int64_t index) {
    SegmentSample sample;
    sample.index = index;
    return {std::move(kind), sample};
}

class BenchmarkViewModelTest : public ::testing::Test {
protected:
    // The model is built on the services of the current script. Replacing the script without
    // replacing the model would leave the test looking at a script that the model doesn't use.
    BenchmarkViewModel& makeModel() {
        model = std::make_unique<BenchmarkViewModel>(script->services());
        return *model;
    }

    // A new model on new services, for the next row of a table.
    BenchmarkViewModel& makeFreshModel() {
        // The old model goes before the script whose services it was given, the same order in
        // which the fixture's members are destroyed.
        model.reset();
        script = std::make_unique<scripted::ScriptedRunServices>();
        return makeModel();
    }

    // Starts a run of `volume`, applies what the engine emitted while starting, then `events`.
    void runWith(const VolumeInfo& volume, std::vector<BenchmarkProgress> events) {
        model->start(volume);
        deliverPostedEvents();
        // Sending just queues an event, so nothing here is applied until the delivery after the
        // loop.
        for (auto& event : events) script->send(std::move(event));
        deliverPostedEvents();
    }

    // Declared before the model so that it is destroyed after it.
    std::unique_ptr<scripted::ScriptedRunServices> script =
        std::make_unique<scripted::ScriptedRunServices>();
    std::unique_ptr<BenchmarkViewModel> model;
};

TEST_F(BenchmarkViewModelTest, StartRunsTheChosenBudgetOnceUntilTheRunEnds) {
    struct Case {
        BudgetChoice choice;
        RunBudget budget;
        int iterations;
        std::string runMode;
    } cases[] = {{BudgetChoice::quick, RunBudget::quick(), 2, "Quick"},
                 {BudgetChoice::full, RunBudget::full(), 3, "Full"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runMode);
        auto& m = makeFreshModel();
        m.setBudgetChoice(c.choice);
        VolumeInfo volume = volumeAt("/media/usb stick", "USB Stick");
        // Network is true in one row and false in the other, so both spellings of the log field
        // are covered.
        volume.isNetwork = c.choice == BudgetChoice::full;

        m.start(volume);
        m.start(volumeAt("/other"));  // a second press while running does nothing

        // One engine call, with the first volume's path, shows that the second start neither ran
        // nor replaced the first.
        ASSERT_EQ(script->engineCalls.size(), 1u);
        EXPECT_EQ(script->engineCalls[0].volumeMountPath, "/media/usb stick");
        EXPECT_EQ(script->engineCalls[0].budget, c.budget);
        EXPECT_EQ(script->engineCalls[0].iterations, c.iterations);
        EXPECT_EQ(script->engineCalls[0].runMode, c.runMode);
        EXPECT_EQ(m.state(), RunState::running);
        EXPECT_EQ(m.activeVolumePath(), "/media/usb stick");
        // The scripted clock moves when a test advances it, so the start time can be compared
        // exactly.
        EXPECT_EQ(m.runStartedAt(), script->clock);
        EXPECT_THAT(script->logLines,
                    ElementsAre(LogLine{"Run started",
                                        {{"budget", c.runMode},
                                         {"fsType", "ext4"},
                                         {"network", volume.isNetwork ? "true" : "false"},
                                         {"volume", "USB Stick"}}}));
    }
}

// The published sizes and times of each choice, written out so that a slip in one of them fails
// here instead of silently changing every result.
TEST_F(BenchmarkViewModelTest, EachBudgetChoiceRunsThePublishedSizesAndTimes) {
    struct Case {
        BudgetChoice choice;
        const char* name;
        int iterations;
        double seqSeconds;
        double rndSeconds;
        std::int64_t latencyOpsPerWorker;
        std::int64_t sweepOpsTotal;
        std::vector<std::int64_t> sweepOpsPerWorker;  // at queue depths 1, 4, 16, 32
        // The sizes are whole numbers of segments: 268'435'456 / 16'777'216 = 16 for quick and
        // 17'179'869'184 / 67'108'864 = 256 for full.
        std::int64_t sustainedBytes;
        std::int64_t segmentBytes;
        double sustainedCapSeconds;
    } cases[] = {
        {BudgetChoice::quick, "Quick", 2, 0.3, 0.3, 200, 400, {400, 100, 25, 12}, 268'435'456,
         16'777'216, 20},
        {BudgetChoice::full, "Full", 3, 5, 5, 3000, 3000, {3000, 750, 187, 93}, 17'179'869'184,
         67'108'864, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeFreshModel().setBudgetChoice(c.choice);
        model->start(volumeAt("/data"));
        ASSERT_EQ(script->engineCalls.size(), 1u);
        const EngineCall& call = script->engineCalls[0];
        EXPECT_EQ(call.iterations, c.iterations);
        EXPECT_EQ(call.budget.seqSeconds, c.seqSeconds);
        EXPECT_EQ(call.budget.rndSeconds, c.rndSeconds);
        EXPECT_EQ(call.budget.latencyOpsPerWorker, c.latencyOpsPerWorker);
        EXPECT_EQ(call.budget.sweepOpsTotal, c.sweepOpsTotal);
        // The total is shared among the workers of each queue depth and rounded down: 400 / 32 =
        // 12.5 gives 12, and 3000 / 16 = 187.5 gives 187. The expected lists hold these rounded
        // counts, so a step may do slightly fewer operations than the total.
        std::vector<std::int64_t> sweepOps;
        for (const ProfileSpec& step : ProfileSpec::qdSweepProfiles(call.budget)) {
            sweepOps.push_back(step.stop.count);
        }
        EXPECT_EQ(sweepOps, c.sweepOpsPerWorker);
        EXPECT_EQ(call.budget.sustainedBytes, c.sustainedBytes);
        EXPECT_EQ(call.budget.segmentBytes, c.segmentBytes);
        EXPECT_EQ(call.budget.sustainedCapSeconds, c.sustainedCapSeconds);
        EXPECT_EQ(sustainedChunkBytes(), 1'048'576);  // whole pages on any page size up to 1 MiB
    }
}

TEST_F(BenchmarkViewModelTest, EachTerminalEventSetsTheStateLogsAndEndsTheRun) {
    struct Case {
        const char* name;
        BenchmarkProgress terminal;
        RunState state;
        LogLine logged;
        std::optional<std::string> errorMessage;
    } cases[] = {
        {"completed",
         progress::Completed{resultFor("/data", 1)},
         RunState::completed,
         {"Run completed", {{"profiles", "9"}, {"volume", "/data"}}},
         std::nullopt},
        {"failed",
         progress::Failed{"The drive went away."},
         RunState::failed,
         {"Run failed", {{"reason", "The drive went away."}}},
         "The drive went away."},
        {"cancelled",
         progress::Cancelled{},
         RunState::cancelled,
         {"Run cancelled", {}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& m = makeFreshModel();
        // A status and a segment come before the terminal event, so there are live values that
        // ending the run could wrongly clear.
        runWith(volumeAt("/data"), {status(BenchmarkPhase::profiles, 0.5, "Sequential"),
                                    segment("write", 0), c.terminal});

        EXPECT_EQ(m.state(), c.state);
        EXPECT_EQ(m.errorMessage(), c.errorMessage);
        // Two lines in all: the status and segment events in between are not logged.
        ASSERT_EQ(script->logLines.size(), 2u);
        EXPECT_EQ(script->logLines[0].message, "Run started");
        // The completion line names the volume by the mount path in the result, whereas the start
        // line uses the display name.
        EXPECT_EQ(script->logLines[1], c.logged);
        EXPECT_EQ(m.etaText(), "");
        // The live values stay until the next start.
        EXPECT_EQ(m.statusMessage(), "Sequential");
        EXPECT_EQ(m.liveWriteSegments().size(), 1u);
        // The engine is released: a cancel now reaches nothing, and a new start is accepted.
        m.cancel();
        EXPECT_EQ(script->cancelCalls, 0);
        m.start(volumeAt("/data"));
        // The count goes from 1 to 2, so the model took the new start from a terminal state
        // without any reset in between.
        EXPECT_EQ(script->engineCalls.size(), 2u);
    }
}

TEST_F(BenchmarkViewModelTest, FailedAcquisitionGoesFromRunningToFailed) {
    // These events are emitted while start is still running, before it has returned to the caller.
    script->emittedDuringRun = {status(BenchmarkPhase::acquiring, 0, "Acquiring /ro…"),
                                progress::Failed{"Plovermarch couldn't write to ro."}};
    auto& m = makeModel();

    m.start(volumeAt("/ro", "ro"));
    EXPECT_EQ(m.state(), RunState::running);  // the events wait for the main loop

    deliverPostedEvents();
    EXPECT_EQ(m.state(), RunState::failed);
    EXPECT_EQ(m.errorMessage(), "Plovermarch couldn't write to ro.");
    // The status text is still that of the acquiring event. The failure reason goes to
    // errorMessage and doesn't replace it.
    EXPECT_EQ(m.statusMessage(), "Acquiring /ro…");
    EXPECT_THAT(script->logMessages(), ElementsAre("Run started", "Run failed"));
    EXPECT_EQ(script->logLines[1].fields.at("reason"), "Plovermarch couldn't write to ro.");
}

TEST_F(BenchmarkViewModelTest, CancelWaitsForTheEnginesCancelledEvent) {
    auto& m = makeModel();
    m.cancel();  // nothing to cancel yet
    m.start(volumeAt("/data"));

    m.cancel();
    // A count of 1 also shows that the cancel before the start didn't reach the engine.
    EXPECT_EQ(script->cancelCalls, 1);
    // Cancelling is a request. The run counts as going until the engine confirms it, so the state
    // must not change here.
    EXPECT_EQ(m.state(), RunState::running);

    script->send(progress::Cancelled{});
    deliverPostedEvents();
    EXPECT_EQ(m.state(), RunState::cancelled);
    EXPECT_EQ(m.errorMessage(), std::nullopt);
}

TEST_F(BenchmarkViewModelTest, CompletedResultGoesFirstTheListStaysAt24AndAllIsSaved) {
    // Filled from minute 24 down to 1, so the stored list is newest first and already at its limit
    // of 24.
    for (int minute = 24; minute >= 1; --minute) {
        script->storedHistory["/data"].push_back(resultFor("/data", minute));
    }
    // A second volume shows that a save writes the whole history and not just the list that
    // changed.
    script->storedHistory["/usb"] = {resultFor("/usb", 3)};
    auto& m = makeModel();
    int resultsNotified = 0;
    QObject::connect(&m, &BenchmarkViewModel::resultsChanged, [&] { ++resultsNotified; });

    const BenchmarkResult newest = resultFor("/data", 99);
    runWith(volumeAt("/data"), {progress::Completed{newest}});

    const auto& list = m.results().at("/data");
    // Adding minute 99 at the front makes 25 entries, and the last one is dropped to get back to
    // 24.
    ASSERT_EQ(list.size(), 24u);
    EXPECT_EQ(list.front(), newest);
    EXPECT_EQ(list.back(), resultFor("/data", 2));  // minute 1, the oldest, was dropped
    // Inserting the new result and dropping the oldest are announced together, once.
    EXPECT_EQ(resultsNotified, 1);
    ASSERT_EQ(script->savedHistories.size(), 1u);
    EXPECT_EQ(script->savedHistories[0], m.results());
    EXPECT_EQ(script->savedHistories[0].at("/usb").size(), 1u);
}

TEST_F(BenchmarkViewModelTest, FirstResultOfAVolumeCreatesItsEntry) {
    auto& m = makeModel();
    const VolumeInfo volume = volumeAt("/fresh");
    // An unknown volume gives an empty optional and doesn't throw, unlike at() on the results map.
    // The null pointer further down, for no volume, is treated the same way.
    EXPECT_EQ(m.latestResult(&volume), std::nullopt);

    runWith(volume, {progress::Completed{resultFor("/fresh", 5)}});

    EXPECT_EQ(m.latestResult(&volume), resultFor("/fresh", 5));
    EXPECT_EQ(m.history(&volume).size(), 1u);
    EXPECT_EQ(m.latestResult(nullptr), std::nullopt);
    EXPECT_TRUE(m.history(nullptr).empty());
    const VolumeInfo other = volumeAt("/other");
    EXPECT_TRUE(m.history(&other).empty());
}

TEST_F(BenchmarkViewModelTest, NewStartClearsTheLastFailure) {
    auto& m = makeModel();
    // One segment of each known kind and one of a kind the model doesn't know. The unknown one
    // must neither end the run nor land in one of the two lists.
    runWith(volumeAt("/data"), {segment("write", 0), segment("read", 0), segment("trim", 0),
                                progress::Failed{"Gone."}});
    EXPECT_EQ(m.liveReadSegments().size(), 1u);  // an unknown kind is not kept anywhere
    EXPECT_EQ(m.liveWriteSegments().size(), 1u);

    // No events are delivered after this start, so the checks below show what start itself resets,
    // before the engine has reported anything.
    m.start(volumeAt("/data"));

    EXPECT_EQ(m.state(), RunState::running);
    EXPECT_EQ(m.errorMessage(), std::nullopt);
    EXPECT_TRUE(m.liveWriteSegments().empty());
    EXPECT_TRUE(m.liveReadSegments().empty());
    EXPECT_EQ(m.etaText(), "");
    EXPECT_EQ(m.phase(), BenchmarkPhase::acquiring);
}

TEST_F(BenchmarkViewModelTest, NotifiesOnlyRealChangesButEveryAppendedSegment) {
    auto& m = makeModel();
    // The counters are connected before the run starts, so a needless notification from the
    // clearing at the start would be counted too.
    int budget = 0, message = 0, writes = 0;
    QObject::connect(&m, &BenchmarkViewModel::budgetChoiceChanged, [&] { ++budget; });
    QObject::connect(&m, &BenchmarkViewModel::statusMessageChanged, [&] { ++message; });
    QObject::connect(&m, &BenchmarkViewModel::liveWriteSegmentsChanged, [&] { ++writes; });

    // Quick is already the choice of a new model, so of these three calls just the second is a
    // change.
    m.setBudgetChoice(BudgetChoice::quick);
    m.setBudgetChoice(BudgetChoice::full);
    m.setBudgetChoice(BudgetChoice::full);
    // The two statuses differ in fraction but not in message, which gives one message
    // notification. The two segments are identical, yet each one lengthens the list and is
    // announced.
    runWith(volumeAt("/data"), {status(BenchmarkPhase::profiles, 0.1, "same"),
                                status(BenchmarkPhase::profiles, 0.2, "same"), segment("write", 0),
                                segment("write", 0)});

    EXPECT_EQ(budget, 1);
    EXPECT_EQ(message, 1);
    EXPECT_EQ(writes, 2);
}

TEST_F(BenchmarkViewModelTest, EventsFromAnotherThreadArriveInOrder) {
    auto& m = makeModel();
    m.start(volumeAt("/data"));
    // The sink is copied into the thread, as an engine would hold it, and is called there without
    // any locking by the caller.
    std::thread engineThread([sink = script->sink()] {
        for (int i = 0; i < 200; ++i) sink(segment("read", i));
        sink(progress::Cancelled{});
    });
    // The main thread has not run its event loop yet, so after the join the events are still
    // waiting in the queue.
    engineThread.join();

    // The wait runs the event loop. Cancelled was sent last, so once it has been applied the 200
    // segments before it must be in the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.state() == RunState::cancelled; }));
    ASSERT_EQ(m.liveReadSegments().size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(m.liveReadSegments()[i].index, i);
}

TEST_F(BenchmarkViewModelTest, EventsAfterTheModelIsGoneAreDropped) {
    makeModel().start(volumeAt("/data"));
    script->send(status(BenchmarkPhase::profiles, 0.5));  // queued, never applied
    // This copy outlives the model, as it does when an engine is still finishing while the window
    // closes.
    const BenchmarkEventSink sink = script->sink();
    // One event is still queued at this point and another is sent after it. Both must be dropped
    // without touching the destroyed model.
    model.reset();

    std::thread([&] { sink(progress::Completed{resultFor("/data", 1)}); }).join();
    deliverPostedEvents();

    // An applied Completed event would have saved a history and logged a second line, so both
    // checks would notice it.
    EXPECT_TRUE(script->savedHistories.empty());
    EXPECT_EQ(script->logMessages(), std::vector<std::string>{"Run started"});
}

// An override that equals the budget's own size prints nothing: 16 GiB is 17'179'869'184 bytes,
// which the full budget already has. The cap in the printed line comes from the chosen budget, 20
// s or 180 s, and is not changed by the override.
TEST_F(BenchmarkViewModelTest, CalibrationLineOnlyWhenTheSustainedSizeIsOverridden) {
    struct Case {
        BudgetChoice choice;
        std::optional<std::string> gib;  // PLOVERMARCH_SUSTAINED_GIB, none: unset
        std::int64_t sustainedBytes;
        std::string printed;
    } cases[] = {
        {BudgetChoice::quick, "2", std::int64_t{2} << 30,
         "[BenchmarkEngine] CALIBRATION: sustained volume overridden to 2 GiB via "
         "PLOVERMARCH_SUSTAINED_GIB (cap still 20s; preflight may scale to free space)\n"},
        {BudgetChoice::full, "40", std::int64_t{40} << 30,
         "[BenchmarkEngine] CALIBRATION: sustained volume overridden to 40 GiB via "
         "PLOVERMARCH_SUSTAINED_GIB (cap still 180s; preflight may scale to free space)\n"},
        {BudgetChoice::full, "16", RunBudget::full().sustainedBytes, ""},  // no change
        {BudgetChoice::quick, std::nullopt, RunBudget::quick().sustainedBytes, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gib.value_or("unset"));
        const test::ScopedEnvironmentVariable variable("PLOVERMARCH_SUSTAINED_GIB", c.gib);
        auto& m = makeFreshModel();
        // Set again in each row, because makeFreshModel has replaced the script. It has to be in
        // place before start, which is when the budget is worked out.
        script->overrides = &RunBudget::applyingEnvironmentOverrides;
        m.setBudgetChoice(c.choice);

        ::testing::internal::CaptureStdout();
        // The capture surrounds start alone, so the line must be printed during that call, before
        // any event is delivered.
        m.start(volumeAt("/data"));
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.printed);
        ASSERT_EQ(script->engineCalls.size(), 1u);
        EXPECT_EQ(script->engineCalls[0].budget.sustainedBytes, c.sustainedBytes);
    }
}

TEST_F(BenchmarkViewModelTest, TimeLeftFollowsTheStatusEventsAndClearsAtTheEnd) {
    auto& m = makeModel();
    runWith(volumeAt("/data"),
            {status(BenchmarkPhase::acquiring, 0), status(BenchmarkPhase::preparing, 0.05)});
    // The phases before the profiles give no estimate, although the fraction has already moved
    // from 0 to 0.05.
    EXPECT_EQ(m.etaText(), "");

    // The clock is read when an event is applied.
    script->advanceClock(2.6);
    script->send(status(BenchmarkPhase::profiles, 0.35));
    deliverPostedEvents();
    // The rate expected below comes from this step alone: 0.025 in 0.4 s is 0.0625 per second. The
    // jump from 0.05 to 0.35 on entering the profiles phase doesn't count. With 0.625 left, 0.625
    // / 0.0625 = 10 s, hence "under a minute".
    script->advanceClock(0.4);
    script->send(status(BenchmarkPhase::profiles, 0.375));
    deliverPostedEvents();
    EXPECT_DOUBLE_EQ(m.emaRatePerSec(), 0.0625);
    EXPECT_EQ(m.etaText(), "under a minute");

    // The text has to go with the run, or a finished run would still show time left.
    script->send(progress::Completed{resultFor("/data", 1)});
    deliverPostedEvents();
    EXPECT_EQ(m.etaText(), "");
}

// Leftover working folders

TEST_F(BenchmarkViewModelTest, ScanOffersLeftoversAndCleanUpRemovesAndLogsThem) {
    const std::vector<std::filesystem::path> found = {"/data/.plovermarch-tmp",
                                                      "/usb/.plovermarch-tmp"};
    LeftoverRemoval removal;
    // One folder is removed and one fails, so a single clean-up covers both kinds of outcome.
    removal.removed = {found[0]};
    removal.failed = {{found[1], std::make_error_code(std::errc::cross_device_link)}};
    script->setLeftovers(found, removal);
    auto& m = makeModel();

    m.scanForOrphans();
    // The finding arrives later through the event loop, so the test has to wait for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m.orphans().empty(); }));
    EXPECT_EQ(m.orphans(), found);
    m.scanForOrphans();  // the finding is still unanswered
    m.cleanUpOrphans();
    // The list is emptied although one folder could not be removed. That folder is reported in the
    // log and is not offered again from this finding.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.orphans().empty(); }));

    // One scan shows that the second request was refused while the first finding stood.
    EXPECT_EQ(script->scanCount(), 1);
    EXPECT_EQ(script->removalRequest(), found);
    // A line for the failed folder comes before the summary with the counts. The error code
    // cross_device_link is logged as a reason a reader can understand, not as the system's own
    // text.
    EXPECT_THAT(script->logLines,
                ElementsAre(LogLine{"Leftover folder not removed",
                                    {{"folder", "/usb/.plovermarch-tmp"},
                                     {"reason", "a file system is mounted inside it"}}},
                            LogLine{"Orphan cleanup", {{"failed", "1"}, {"removed", "1"}}}));
}

TEST_F(BenchmarkViewModelTest, DismissForgetsLeftoversWithoutRemovingThem) {
    script->setLeftovers({"/data/.plovermarch-tmp"}, {});
    auto& m = makeModel();
    m.cleanUpOrphans();  // nothing found yet: nothing to do
    m.scanForOrphans();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m.orphans().empty(); }));

    m.dismissOrphans();

    // Dismissing takes effect in the call itself, without waiting for events.
    EXPECT_TRUE(m.orphans().empty());
    // An empty request covers both the clean-up before the scan and the dismissal after it:
    // neither asked for a folder to be removed.
    EXPECT_TRUE(script->removalRequest().empty());
    EXPECT_TRUE(script->logLines.empty());
}

TEST_F(BenchmarkViewModelTest, NoScanDuringARunAndAFindingThatMeetsARunIsDropped) {
    script->setLeftovers({"/data/.plovermarch-tmp"}, {});
    auto& m = makeModel();
    m.start(volumeAt("/data"));
    m.scanForOrphans();  // skipped: a run is going
    script->send(progress::Cancelled{});
    deliverPostedEvents();
    // Checked after the run has ended, so the skipped scan was not merely put off until then.
    EXPECT_EQ(script->scanCount(), 0);

    // A dropped finding leaves nothing to see in the model, so the test waits for the delivery
    // itself. The counter is made after the first run's events have been delivered, so they are
    // not in its count.
    DeliveredCallCounter delivered(m);
    // The closed gate holds the scan back until the run has started. Without it the scan could
    // finish first, and the test would not reach the case it is about.
    script->scanGate.close();
    m.scanForOrphans();
    m.start(volumeAt("/data"));  // the run now owns the folder the scan is about to report
    script->scanGate.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivered.count == 1; }));

    // The scan did take place this time, so the empty list below means that its finding was
    // dropped.
    EXPECT_EQ(script->scanCount(), 1);
    EXPECT_TRUE(m.orphans().empty());
}

}  // namespace
}  // namespace plovermarch
