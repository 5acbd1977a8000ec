// The run screens: the progress card in every phase, the idle, first-run and failure panes and
// the volume sidebar.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <memory>

#include "Snapshot.h"
#include "data/VolumeStore.h"
#include "shell/controls/RollingNumberLabel.h"
#include "shell/model/Preferences.h"
#include "shell/run/FailurePane.h"
#include "shell/run/IdlePane.h"
#include "shell/run/RunProgressView.h"
#include "shell/run/VolumeSidebar.h"
#include "support/TestVolume.h"

namespace plovermarch::snapshots {
namespace {

using namespace std::chrono_literals;

// A window over one view that keeps what the view draws alive for as long as the view.
class Stage : public QWidget {
public:
    Stage() {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    ~Stage() override { delete view_; }

    void place(QWidget* view) {
        view_ = view;
        layout()->addWidget(view);
    }
    std::vector<std::shared_ptr<void>> kept;

private:
    QWidget* view_ = nullptr;
};

// A run that replays fixed events as soon as it starts, and keeps its sink for later ones.
class ReplayRunner : public BenchmarkRunner {
public:
    ReplayRunner(std::vector<BenchmarkProgress> events, std::shared_ptr<BenchmarkEventSink> kept)
        : events_(std::move(events)), kept_(std::move(kept)) {}
    void run(BenchmarkEventSink sink, const std::string&, const RunBudget&, int, const std::string&) override {
        for (const auto& event : events_) sink(event);
        *kept_ = std::move(sink);
    }
    void cancel() override {}

private:
    std::vector<BenchmarkProgress> events_;
    std::shared_ptr<BenchmarkEventSink> kept_;
};

RunModelServices replayServices(std::vector<BenchmarkProgress> events, std::shared_ptr<BenchmarkEventSink> kept) {
    RunModelServices services;
    services.makeRunner = [events, kept] { return std::make_unique<ReplayRunner>(events, kept); };
    services.loadHistory = [] { return History{}; };
    services.saveHistory = [](const History&) {};
    services.log = [](const std::string&, const DiagnosticLogger::Fields&) {};
    // Every reading is four seconds on, so the time left has an estimate.
    services.now = [tick = std::make_shared<Timestamp>(Timestamp{} + 480'000h)] { return *tick += 4s; };
    services.applyBudgetOverrides = [](const RunBudget& budget) { return budget; };
    services.mountedVolumes = [] { return std::vector<VolumeInfo>{}; };
    services.findLeftovers = [](const std::vector<VolumeInfo>&) { return std::vector<std::filesystem::path>{}; };
    services.removeLeftovers = [](const std::vector<std::filesystem::path>&) { return LeftoverRemoval{}; };
    return services;
}

progress::Status status(BenchmarkPhase phase, std::string message, double fraction) {
    return {phase, std::move(message), fraction};
}

// Status events that climb from one fraction to another in small steps, so the run model
// estimates the time left as it does in a real run.
std::vector<BenchmarkProgress> climb(BenchmarkPhase phase, const std::string& message, double from, double to) {
    std::vector<BenchmarkProgress> events;
    for (double f = from; f < to; f += 0.02) events.push_back(status(phase, message, f));
    events.push_back(status(phase, message, to));
    return events;
}

// Segments numbered from `first` on.
std::vector<BenchmarkProgress> segments(const char* kind, std::initializer_list<double> throughputs,
                                        std::int64_t first = 0) {
    std::vector<BenchmarkProgress> events;
    for (double mbps : throughputs) {
        SegmentSample sample;
        sample.index = first + static_cast<std::int64_t>(events.size());
        sample.throughputMBps = mbps;
        sample.bytes = 16 << 20;
        sample.seconds = sample.bytes / (mbps * 1e6);
        events.push_back(progress::Segment{kind, sample});
    }
    return events;
}

const std::initializer_list<double> kWriteCurve = {1912.4, 1890.2, 1904.8, 1897.1, 1885.6, 1893.0,
                                                   1640.3, 612.9,  598.4,  604.7,  587.2,  601.8};
const std::initializer_list<double> kReadCurve = {2011.7, 2004.3, 1998.2, 2007.9, 1874.5, 1702.1, 1695.8};

// The progress view of a run that has been through `steps`, in a window of `budget`; `later`
// events come once the view is there.
std::unique_ptr<Stage> progressAfter(std::vector<std::vector<BenchmarkProgress>> steps,
                                     BenchmarkViewModel::BudgetChoice budget = BenchmarkViewModel::BudgetChoice::quick,
                                     std::vector<BenchmarkProgress> later = {}) {
    std::vector<BenchmarkProgress> events;
    for (auto& step : steps) events.insert(events.end(), step.begin(), step.end());
    auto stage = std::make_unique<Stage>();
    auto sink = std::make_shared<BenchmarkEventSink>();
    auto model = std::make_shared<BenchmarkViewModel>(replayServices(std::move(events), sink));
    model->setBudgetChoice(budget);
    const VolumeInfo volume = testVolume("/media/scratch", "Scratch");
    model->start(volume);
    QCoreApplication::sendPostedEvents();
    stage->kept.push_back(model);
    stage->place(new RunProgressView(*model));
    for (const auto& event : later) (*sink)(event);
    QCoreApplication::sendPostedEvents();
    return stage;
}

const QSize kDetail(640, 760);

const Registration acquiring{"progress-acquiring", kDetail, [] {
    return progressAfter({{status(BenchmarkPhase::acquiring, "Acquiring Scratch\u2026", 0)}});
}};
const Registration preparing{"progress-preparing", kDetail, [] {
    return progressAfter({{status(BenchmarkPhase::preparing, "Preparing test file (17.18 GB)\u2026", 0.02),
                           status(BenchmarkPhase::preparing, "Filling 8.59 GB of 17.18 GB\u2026", 0.04)}},
                         BenchmarkViewModel::BudgetChoice::full);
}};
const Registration profiles{"progress-profiles", kDetail, [] {
    return progressAfter({climb(BenchmarkPhase::profiles, "Random 4 KiB write, QD32 \u00B7 iteration 1 of 2", 0.06, 0.24)});
}};
const Registration sweep{"progress-sweep", kDetail, [] {
    return progressAfter({climb(BenchmarkPhase::sweep,
                                "Queue-depth sweep: random 4 KiB read at QD16, the third of four steps of the "
                                "sweep across depths",
                                0.06, 0.53)});
}};
const Registration writeStart{"progress-sustained-write-start", kDetail, [] {
    return progressAfter({climb(BenchmarkPhase::sustainedWrite, "Sustained write\u2026", 0.5, 0.6)});
}};
const Registration writing{"progress-sustained-write", kDetail, [] {
    return progressAfter({segments("write", kWriteCurve),
                          climb(BenchmarkPhase::sustainedWrite, "Sustained write: segment 12 of 16", 0.6, 0.7)});
}};
const Registration readStart{"progress-sustained-read-start", kDetail, [] {
    return progressAfter({segments("write", kWriteCurve),
                          climb(BenchmarkPhase::sustainedRead, "Sustained read\u2026", 0.72, 0.82)});
}};
const Registration reading{"progress-sustained-read", kDetail, [] {
    return progressAfter({segments("write", kWriteCurve), segments("read", kReadCurve),
                          climb(BenchmarkPhase::sustainedRead, "Sustained read: segment 7 of 16", 0.82, 0.9)});
}};
const Registration aggregating{"progress-aggregating", kDetail, [] {
    return progressAfter({segments("write", kWriteCurve), segments("read", kReadCurve),
                          climb(BenchmarkPhase::aggregating, "Aggregating results\u2026", 0.9, 0.98)});
}};
const Registration done{"progress-done", kDetail, [] {
    return progressAfter({segments("write", kWriteCurve), segments("read", kReadCurve),
                          {status(BenchmarkPhase::done, "Done", 1)}});
}};
// The live number half-way through its roll from 601 to 648: the 6 stands, 0 and 1 leave upward
// while 4 and 8 come in from below.
const Registration rolling{"progress-live-number-rolling", kDetail, [] {
    auto stage = progressAfter({segments("write", kWriteCurve),
                                climb(BenchmarkPhase::sustainedWrite, "Sustained write: segment 12 of 16", 0.6, 0.7)},
                               BenchmarkViewModel::BudgetChoice::quick,
                               segments("write", {648.3}, static_cast<std::int64_t>(kWriteCurve.size())));
    auto* roll = stage->findChild<RollingNumberLabel*>()->findChild<QVariantAnimation*>();
    roll->pause();
    roll->setCurrentTime(RollingNumberLabel::rollMilliseconds / 2);
    return stage;
}};
const Registration shortWindow{"progress-short-window", QSize(560, 420), [] {
    return progressAfter({segments("write", kWriteCurve),
                          climb(BenchmarkPhase::sustainedWrite, "Sustained write: segment 12 of 16", 0.6, 0.7)});
}};

std::unique_ptr<QWidget> idlePane(std::optional<VolumeInfo> volume, std::optional<std::string> note,
                                  bool hasSeenIntro) {
    auto stage = std::make_unique<Stage>();
    auto folder = std::make_shared<QTemporaryDir>();
    auto preferences = std::make_shared<Preferences>(folder->filePath("settings.ini"));
    preferences->setHasSeenIntro(hasSeenIntro);
    stage->kept = {folder, preferences};
    stage->place(new IdlePane(std::move(volume), std::move(note), *preferences));
    return stage;
}

const Registration firstRun{"idle-first-run", kDetail, [] { return idlePane(std::nullopt, std::nullopt, false); }};
const Registration firstRunNarrow{"idle-first-run-narrow", QSize(500, 600),
                                  [] { return idlePane(testVolume("/media/backup", "Backup", 1, 0), std::nullopt, false); }};
const Registration ready{"idle-ready", kDetail,
                         [] { return idlePane(testVolume("/media/backup", "Backup", 1, 0), std::nullopt, true); }};
const Registration cancelled{"idle-cancelled", kDetail,
                             [] { return idlePane(testVolume("/media/backup", "Backup", 1, 0), "Run cancelled.", false); }};

const Registration failureRetry{"failure-retry", kDetail, [] {
    return std::unique_ptr<QWidget>(new FailurePane(
        "Plovermarch couldn't create its working folder on Scratch: the volume is read-only. Mount it "
        "with write access, or choose another volume, and try again.",
        true, [] {}));
}};
const Registration failureNoRetry{"failure-no-retry", kDetail, [] {
    return std::unique_ptr<QWidget>(new FailurePane("The benchmark failed.", false, [] {}));
}};

std::unique_ptr<QWidget> sidebar(std::vector<VolumeInfo> volumes, std::optional<std::size_t> selected,
                                 MeasuredDates measured, bool historyActive) {
    auto stage = std::make_unique<Stage>();
    auto proc = std::make_shared<QTemporaryDir>();
    auto store = std::make_shared<VolumeStore>(
        VolumeEnumerator(VolumeSources{proc->path().toStdString(), "/nonexistent", "/nonexistent", nullptr}));
    store->setVolumes(volumes);
    store->setSelectedVolume(selected ? std::optional(volumes[*selected]) : std::nullopt);
    stage->kept = {proc, store};
    auto* view = new VolumeSidebar(*store, [] {}, [](const VolumeInfo&) {});
    view->setMeasuredDates(std::move(measured));
    view->setHistoryActive(historyActive);
    stage->place(view);
    return stage;
}

std::vector<VolumeInfo> severalVolumes() {
    auto root = testVolume("/", "Root", 500'107'862'016, 245'107'195'904);
    auto data = testVolume("/mnt/data", "Data", 2'000'398'934'016, 1'412'044'120'064);
    auto stick = testVolume("/media/stick", "Stick", 64'021'856'256, 1'203'765'248);
    stick.isRemovable = true;
    stick.isInternal = false;
    auto archive = testVolume("/media/archive-of-photographs-2014-to-2024", "Archive of photographs 2014 to 2024 (copy)",
                          4'000'787'030'016, 3'100'000'000'000);
    archive.isRemovable = true;
    archive.isInternal = false;
    auto nas = testVolume("/mnt/nas", "nas.local:/share", 8'001'563'222'016, 2'340'000'000'000);
    nas.isNetwork = true;
    nas.isRemovable = true;
    nas.isInternal = false;
    nas.filesystemType = "nfs4";
    return {root, data, stick, archive, nas};
}

const Registration sidebarVolumes{"sidebar-volumes", QSize(260, 700), [] {
    const auto now = std::chrono::system_clock::now();
    return sidebar(severalVolumes(), 0, {{"/", now - 26h}, {"/mnt/nas", now - 24 * 22h}}, false);
}};
const Registration sidebarHistory{"sidebar-history-active", QSize(260, 420), [] {
    return sidebar(severalVolumes(), std::nullopt, {}, true);
}};
// A share whose server has gone away: listed at once, its space not known yet.
const Registration sidebarSpaceLate{"sidebar-space-late", QSize(260, 300), [] {
    auto root = testVolume("/", "Root", 500'107'862'016, 245'107'195'904);
    auto share = testVolume("/mnt/share", "nas.local:/share");
    share.isNetwork = true;
    share.isInternal = false;
    share.filesystemType = "fuse.sshfs";
    share.spaceKnown = false;
    return sidebar({root, share}, 1, {}, false);
}};
const Registration sidebarEmpty{"sidebar-empty", QSize(260, 500), [] { return sidebar({}, std::nullopt, {}, false); }};

}  // namespace
}  // namespace plovermarch::snapshots
