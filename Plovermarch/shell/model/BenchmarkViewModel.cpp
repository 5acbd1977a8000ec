/*
 * Carries a benchmark run from the start request to its stored result, and looks after folders
 * left by earlier runs. start() clears the live fields and hands the runner a sink; the sink posts
 * each event through the mailbox to apply(), which updates the fields. The completed, failed and
 * cancelled handlers set the final state and then meet in endRun(). Scanning for and removing
 * leftovers take the same route: the work runs in a utility task and its outcome comes back as a
 * posted call. A running state_ blocks another start and a new scan.
 */
#include "shell/model/BenchmarkViewModel.h"

#include <cstdio>
#include <utility>

#include "data/MainThreadMailbox.h"
#include "data/NumberText.h"
#include "data/ResultStore.h"
#include "shell/model/UtilityTask.h"

namespace plovermarch {
namespace {

constexpr std::int64_t bytesPerGiB = std::int64_t{1} << 30;

RunBudget budgetOf(BenchmarkViewModel::BudgetChoice choice) {
    return choice == BenchmarkViewModel::BudgetChoice::quick ? RunBudget::quick()
                                                             : RunBudget::full();
}

int iterationsOf(BenchmarkViewModel::BudgetChoice choice) {
    return choice == BenchmarkViewModel::BudgetChoice::quick ? 2 : 3;
}

// Standard output on purpose: calibration runs are read from a terminal, not from the log.
void printCalibrationLine(const RunBudget& overridden) {
    const std::string line = "[BenchmarkEngine] CALIBRATION: sustained volume overridden to " +
                             formatInteger(overridden.sustainedBytes / bytesPerGiB) +
                             " GiB via PLOVERMARCH_SUSTAINED_GIB (cap still " +
                             formatInteger(truncateToInteger(overridden.sustainedCapSeconds)) +
                             "s; preflight may scale to free space)\n";
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}

// Why a leftover folder stayed, for the log.
std::string leftoverKeptReason(const std::error_code& error) {
    if (error == std::errc::cross_device_link) return "a file system is mounted inside it";
    if (error == std::errc::device_or_resource_busy) return "a run is using it";
    if (error == std::errc::not_a_directory) return "it is not a folder";
    return error.message();
}

// Null stands for both no volume and no entry. Uses find(), so a lookup never adds an entry; the
// pointer refers into `history` and must not be kept across a change to it.
const std::vector<BenchmarkResult>* resultsOf(const History& history, const VolumeInfo* volume) {
    if (volume == nullptr) return nullptr;
    const auto found = history.find(historyKey(volume->mountURL));
    return found == history.end() ? nullptr : &found->second;
}

}  // namespace

std::string_view rawValue(BenchmarkViewModel::BudgetChoice choice) {
    return choice == BenchmarkViewModel::BudgetChoice::quick ? "Quick" : "Full";
}

BenchmarkViewModel::BenchmarkViewModel(RunModelServices services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      mailbox_(std::make_shared<MainThreadMailbox>(this)),
      results_(services_.loadHistory()) {}

// The sink and the utility tasks share ownership of the mailbox, so it can outlive the model.
// Closing it keeps calls still queued from using a destroyed `this`.
BenchmarkViewModel::~BenchmarkViewModel() { mailbox_->close(); }

// Stores the value before it emits, so listeners read the new one. T is deduced from both
// arguments, which is why callers spell out the optional type; a bare {} takes its type from the
// field.
template <typename T, typename Signal>
void BenchmarkViewModel::assign(T& field, T value, Signal changed) {
    if (field == value) return;
    field = std::move(value);
    emit(this->*changed)();
}

std::optional<BenchmarkResult> BenchmarkViewModel::latestResult(const VolumeInfo* volume) const {
    const auto* list = resultsOf(results_, volume);
    if (list == nullptr || list->empty()) return std::nullopt;
    return list->front();
}

std::vector<BenchmarkResult> BenchmarkViewModel::history(const VolumeInfo* volume) const {
    const auto* list = resultsOf(results_, volume);
    return list == nullptr ? std::vector<BenchmarkResult>{} : *list;
}

void BenchmarkViewModel::setBudgetChoice(BudgetChoice choice) {
    assign(budgetChoice_, choice, &BenchmarkViewModel::budgetChoiceChanged);
}

void BenchmarkViewModel::start(const VolumeInfo& volume) {
    if (state_ == RunState::running) return;
    resetLiveValues(volume);
    services_.log("Run started", {{"volume", volume.displayName},
                                  {"fsType", volume.filesystemType},
                                  {"budget", std::string(rawValue(budgetChoice_))},
                                  {"network", volume.isNetwork ? "true" : "false"}});
    launchEngine(volume.mountURL);
}

void BenchmarkViewModel::resetLiveValues(const VolumeInfo& volume) {
    assign(errorMessage_, std::optional<std::string>{}, &BenchmarkViewModel::errorMessageChanged);
    assign(liveWriteSegments_, {}, &BenchmarkViewModel::liveWriteSegmentsChanged);
    assign(liveReadSegments_, {}, &BenchmarkViewModel::liveReadSegmentsChanged);
    assign(fraction_, 0.0, &BenchmarkViewModel::fractionChanged);
    assign(statusMessage_, std::string{}, &BenchmarkViewModel::statusMessageChanged);
    assign(phase_, BenchmarkPhase::acquiring, &BenchmarkViewModel::phaseChanged);
    // Directly connected listeners of stateChanged run inside this call and already find the old
    // error, segments, fraction and status text gone.
    assign(state_, RunState::running, &BenchmarkViewModel::stateChanged);
    assign(activeVolumePath_, std::optional<std::string>{volume.mountURL},
           &BenchmarkViewModel::activeVolumePathChanged);
    assign(etaText_, std::string{}, &BenchmarkViewModel::etaTextChanged);
    // The start time lives inside eta_, out of reach of assign(), so a change is detected by
    // comparing before and after.
    const auto previousStart = eta_.runStartedAt();
    eta_.restart(services_.now());
    if (eta_.runStartedAt() != previousStart) emit runStartedAtChanged();
}

void BenchmarkViewModel::launchEngine(const std::string& volumeMountPath) {
    // The choice is read here for the whole run; changing it meanwhile affects only the next
    // start.
    const RunBudget chosen = budgetOf(budgetChoice_);
    const RunBudget budget = services_.applyBudgetOverrides(chosen);
    if (budget.sustainedBytes != chosen.sustainedBytes) printCalibrationLine(budget);

    runner_ = services_.makeRunner();
    // The sink may outlive this model and is called from the engine's threads: events travel
    // through the mailbox, keep their order and are dropped once the model is gone.
    auto sink = [this, mailbox = mailbox_](BenchmarkProgress event) {
        // Shared, not copied: the queued call may be copied, and a result is large.
        auto shared = std::make_shared<const BenchmarkProgress>(std::move(event));
        mailbox->post([this, shared] { apply(*shared); });
    };
    runner_->run(std::move(sink), volumeMountPath, budget, iterationsOf(budgetChoice_),
                 std::string(rawValue(budgetChoice_)));
}

void BenchmarkViewModel::cancel() {
    // There is no runner before the first launch or after endRun(), which makes such a call do
    // nothing.
    if (runner_) runner_->cancel();
}

void BenchmarkViewModel::apply(const BenchmarkProgress& event) {
    // The lambda is instantiated once per alternative and keeps just the matching branch. An
    // alternative without a branch here would compile and be ignored.
    std::visit(
        [this](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, progress::Status>) applyStatus(e);
            if constexpr (std::is_same_v<E, progress::Segment>) applySegment(e);
            if constexpr (std::is_same_v<E, progress::Completed>) applyCompleted(e.result);
            if constexpr (std::is_same_v<E, progress::Failed>) applyFailed(e.message);
            if constexpr (std::is_same_v<E, progress::Cancelled>) applyCancelled();
        },
        event);
}

void BenchmarkViewModel::applyStatus(const progress::Status& status) {
    assign(phase_, status.phase, &BenchmarkViewModel::phaseChanged);
    assign(statusMessage_, status.message, &BenchmarkViewModel::statusMessageChanged);
    assign(fraction_, status.fraction, &BenchmarkViewModel::fractionChanged);
    // Must follow the phase_ assignment above, because updateEta() reads the member.
    updateEta(status.fraction);
}

// Appends in place and emits directly, as going through assign() would need a copy of the whole
// list and a comparison. A kind other than write or read is dropped.
void BenchmarkViewModel::applySegment(const progress::Segment& segment) {
    if (segment.kind == "write") {
        liveWriteSegments_.push_back(segment.sample);
        emit liveWriteSegmentsChanged();
    } else if (segment.kind == "read") {
        liveReadSegments_.push_back(segment.sample);
        emit liveReadSegmentsChanged();
    }
}

void BenchmarkViewModel::applyCompleted(const BenchmarkResult& result) {
    // The key must be built with historyKey() just as in resultsOf(), or the lookups miss this
    // list. The first result of a volume creates its entry.
    auto& list = results_[historyKey(result.volumeMountPath)];
    list.insert(list.begin(), result);
    // New results go in front, so cutting the tail drops the oldest: with the limit of 24, the
    // 25th result pushes out the first.
    if (list.size() > ResultStore::maxResultsPerVolume) {
        list.resize(ResultStore::maxResultsPerVolume);
    }
    emit resultsChanged();
    services_.saveHistory(results_);
    // The result is stored and announced before the state changes, so a listener of stateChanged
    // already gets it from latestResult().
    assign(state_, RunState::completed, &BenchmarkViewModel::stateChanged);
    services_.log("Run completed",
                  {{"volume", result.volumeMountPath},
                   {"profiles", formatInteger(static_cast<std::int64_t>(result.profiles.size()))}});
    endRun();
}

void BenchmarkViewModel::applyFailed(const std::string& message) {
    assign(errorMessage_, std::optional<std::string>{message},
           &BenchmarkViewModel::errorMessageChanged);
    assign(state_, RunState::failed, &BenchmarkViewModel::stateChanged);
    services_.log("Run failed", {{"reason", message}});
    endRun();
}

void BenchmarkViewModel::applyCancelled() {
    assign(state_, RunState::cancelled, &BenchmarkViewModel::stateChanged);
    services_.log("Run cancelled", {});
    endRun();
}

// Common end of the three terminal events. Fraction, status text, segments and active volume stay
// as the run left them until the next start().
void BenchmarkViewModel::endRun() {
    runner_.reset();
    assign(etaText_, std::string{}, &BenchmarkViewModel::etaTextChanged);
}

void BenchmarkViewModel::updateEta(double fraction) {
    // No value means keep the text shown; an empty string is a value and clears it.
    if (auto text = eta_.update(phase_, fraction, services_.now())) {
        assign(etaText_, std::move(*text), &BenchmarkViewModel::etaTextChanged);
    }
}

void BenchmarkViewModel::scanForOrphans() {
    if (state_ == RunState::running || !orphans_.empty()) return;
    // The task gets copies of the two services and touches `this` only in the posted call, so no
    // model field is read off the main thread.
    startUtilityTask([this, mailbox = mailbox_, volumes = services_.mountedVolumes,
                      find = services_.findLeftovers] {
        auto found = find(volumes());
        mailbox->post(
            [this, found = std::move(found)]() mutable { receiveOrphanScan(std::move(found)); });
    });
}

void BenchmarkViewModel::receiveOrphanScan(std::vector<std::filesystem::path> found) {
    // A run that started meanwhile owns its folder now; this finding may no longer be true.
    if (state_ == RunState::running) return;
    assign(orphans_, std::move(found), &BenchmarkViewModel::orphansChanged);
}

void BenchmarkViewModel::cleanUpOrphans() {
    if (orphans_.empty()) return;
    startUtilityTask(
        [this, mailbox = mailbox_, folders = orphans_, remove = services_.removeLeftovers] {
            auto removal = std::make_shared<const LeftoverRemoval>(remove(folders));
            mailbox->post([this, removal] { receiveOrphanCleanUp(*removal); });
        });
}

void BenchmarkViewModel::receiveOrphanCleanUp(const LeftoverRemoval& removal) {
    // Cleared even when some folders stayed, which opens the guard in scanForOrphans() so a later
    // scan can report them again.
    assign(orphans_, {}, &BenchmarkViewModel::orphansChanged);
    for (const auto& [folder, error] : removal.failed) {
        services_.log("Leftover folder not removed",
                      {{"folder", folder.string()}, {"reason", leftoverKeptReason(error)}});
    }
    services_.log("Orphan cleanup",
                  {{"removed", formatInteger(static_cast<std::int64_t>(removal.removed.size()))},
                   {"failed", formatInteger(static_cast<std::int64_t>(removal.failed.size()))}});
}

// Leaves the folders on disk; emptying the list lets scanForOrphans() search again.
void BenchmarkViewModel::dismissOrphans() {
    assign(orphans_, {}, &BenchmarkViewModel::orphansChanged);
}

}  // namespace plovermarch
