#pragma once
// The observable model between the engine and every screen: it starts, follows and cancels
// runs, keeps every volume's history (newest first, at most 24) and saves it after each
// completed run, logs each run, estimates the time left, and finds and removes working folders
// left by interrupted runs. Lives on the main thread: every call, every field and every applied
// event belongs there. Each field's NOTIFY signal fires only when the value really changed;
// appending a segment or storing a result always notifies.

#include <QObject>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/BenchmarkResult.h"
#include "data/History.h"
#include "data/SegmentSample.h"
#include "data/Timestamp.h"
#include "data/VolumeInfo.h"
#include "engine/BenchmarkProgress.h"
#include "shell/model/EtaEstimator.h"
#include "shell/model/RunModelServices.h"

namespace plovermarch {

class MainThreadMailbox;

class BenchmarkViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(BudgetChoice budgetChoice READ budgetChoice WRITE setBudgetChoice NOTIFY
                   budgetChoiceChanged)
    Q_PROPERTY(RunState state READ state NOTIFY stateChanged)
    Q_PROPERTY(plovermarch::BenchmarkPhase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(std::string statusMessage READ statusMessage NOTIFY statusMessageChanged)
    Q_PROPERTY(double fraction READ fraction NOTIFY fractionChanged)
    Q_PROPERTY(std::vector<plovermarch::SegmentSample> liveWriteSegments READ liveWriteSegments
                   NOTIFY liveWriteSegmentsChanged)
    Q_PROPERTY(std::vector<plovermarch::SegmentSample> liveReadSegments READ liveReadSegments NOTIFY
                   liveReadSegmentsChanged)
    Q_PROPERTY(std::string etaText READ etaText NOTIFY etaTextChanged)
    Q_PROPERTY(std::optional<plovermarch::Timestamp> runStartedAt READ runStartedAt NOTIFY
                   runStartedAtChanged)
    Q_PROPERTY(plovermarch::History results READ results NOTIFY resultsChanged)
    Q_PROPERTY(std::optional<std::string> activeVolumePath READ activeVolumePath NOTIFY
                   activeVolumePathChanged)
    Q_PROPERTY(std::optional<std::string> errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(std::vector<std::filesystem::path> orphans READ orphans NOTIFY orphansChanged)

public:
    enum class RunState { idle, running, completed, failed, cancelled };
    Q_ENUM(RunState)
    enum class BudgetChoice { quick, full };  // raw values "Quick" and "Full"
    Q_ENUM(BudgetChoice)
    static constexpr std::array<BudgetChoice, 2> allBudgetChoices = {BudgetChoice::quick,
                                                                     BudgetChoice::full};

    // Loads the whole history from the store, synchronously.
    explicit BenchmarkViewModel(RunModelServices services, QObject* parent = nullptr);
    ~BenchmarkViewModel() override;

    BudgetChoice budgetChoice() const { return budgetChoice_; }
    RunState state() const { return state_; }
    BenchmarkPhase phase() const { return phase_; }
    const std::string& statusMessage() const { return statusMessage_; }
    double fraction() const { return fraction_; }
    const std::vector<SegmentSample>& liveWriteSegments() const { return liveWriteSegments_; }
    const std::vector<SegmentSample>& liveReadSegments() const { return liveReadSegments_; }
    const std::string& etaText() const { return etaText_; }
    std::optional<Timestamp> runStartedAt() const { return eta_.runStartedAt(); }
    double lastEtaFraction() const { return eta_.lastFraction(); }
    std::optional<Timestamp> lastEtaTime() const { return eta_.lastTime(); }
    double emaRatePerSec() const { return eta_.emaRatePerSec(); }
    // Keyed by historyKey(mount path); history() and latestResult() look a volume up.
    const History& results() const { return results_; }
    const std::optional<std::string>& activeVolumePath() const { return activeVolumePath_; }
    const std::optional<std::string>& errorMessage() const { return errorMessage_; }
    const std::vector<std::filesystem::path>& orphans() const { return orphans_; }

    // The newest kept result of the volume; none without a volume or without results.
    std::optional<BenchmarkResult> latestResult(const VolumeInfo* volume) const;
    // The volume's kept results, newest first; empty without a volume or without results.
    std::vector<BenchmarkResult> history(const VolumeInfo* volume) const;

public slots:
    void setBudgetChoice(BudgetChoice choice);
    // Starts a run of the volume with the chosen budget; does nothing while a run is going.
    void start(const VolumeInfo& volume);
    // Asks the running run to stop; the state changes only when its cancelled event arrives.
    void cancel();
    // Looks for leftover working folders in the background unless a run is going or an
    // earlier finding is still unanswered.
    void scanForOrphans();
    // Removes the folders found, in the background, then forgets them and logs the outcome,
    // with a line for each folder that stayed.
    void cleanUpOrphans();
    // The user ignored the offer: forget the folders found.
    void dismissOrphans();

signals:
    void budgetChoiceChanged();
    void stateChanged();
    void phaseChanged();
    void statusMessageChanged();
    void fractionChanged();
    void liveWriteSegmentsChanged();
    void liveReadSegmentsChanged();
    void etaTextChanged();
    void runStartedAtChanged();
    void resultsChanged();
    void activeVolumePathChanged();
    void errorMessageChanged();
    void orphansChanged();

private:
    void resetLiveValues(const VolumeInfo& volume);
    void launchEngine(const std::string& volumeMountPath);
    void apply(const BenchmarkProgress& event);
    void applyStatus(const progress::Status& status);
    void applySegment(const progress::Segment& segment);
    void applyCompleted(const BenchmarkResult& result);
    void applyFailed(const std::string& message);
    void applyCancelled();
    void endRun();
    void updateEta(double fraction);
    void receiveOrphanScan(std::vector<std::filesystem::path> found);
    void receiveOrphanCleanUp(const LeftoverRemoval& removal);

    template <typename T, typename Signal>
    void assign(T& field, T value, Signal changed);

    RunModelServices services_;
    std::shared_ptr<MainThreadMailbox> mailbox_;

    BudgetChoice budgetChoice_ = BudgetChoice::quick;
    RunState state_ = RunState::idle;
    BenchmarkPhase phase_ = BenchmarkPhase::acquiring;
    std::string statusMessage_;
    double fraction_ = 0;
    std::vector<SegmentSample> liveWriteSegments_;
    std::vector<SegmentSample> liveReadSegments_;
    std::string etaText_;
    EtaEstimator eta_;
    History results_;
    std::optional<std::string> activeVolumePath_;
    std::optional<std::string> errorMessage_;
    std::vector<std::filesystem::path> orphans_;

    std::unique_ptr<BenchmarkRunner> runner_;  // the running run's runner, for cancel
};

// "Quick" or "Full": the picker's label, the run-mode text and the log's budget value.
std::string_view rawValue(BenchmarkViewModel::BudgetChoice choice);

}  // namespace plovermarch
