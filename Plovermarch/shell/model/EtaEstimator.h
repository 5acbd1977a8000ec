#pragma once
// The time-left estimate of one run: an exponential moving average of the fraction gained per
// second, fed by the run's status events, with guards against a jumpy start and against large
// jumps of the fraction. A plain value; use it from one thread.

#include <optional>
#include <string>

#include "data/Timestamp.h"
#include "engine/BenchmarkProgress.h"

namespace plovermarch {

class EtaEstimator {
public:
    // A new run started at `now`: no average and no sample yet.
    void restart(Timestamp now);

    // One status event of the run. Returns the time-left text to show, or none when the text
    // shown so far stays. Every call becomes the reference of the next rate sample.
    std::optional<std::string> update(BenchmarkPhase phase, double fraction, Timestamp now);

    std::optional<Timestamp> runStartedAt() const { return runStartedAt_; }
    double lastFraction() const { return lastFraction_; }
    std::optional<Timestamp> lastTime() const { return lastTime_; }
    double emaRatePerSec() const { return emaRatePerSec_; }  // 0: no estimate yet

private:
    void takeRateSample(double fraction, Timestamp now);

    std::optional<Timestamp> runStartedAt_;
    double lastFraction_ = 0;
    std::optional<Timestamp> lastTime_;
    double emaRatePerSec_ = 0;
};

// "almost done", "under a minute", "~1 min left" or "~N min left" (N at most 99) for a
// remaining time in seconds. A NaN gives the empty text; an infinite time counts as 99 minutes.
std::string formatEta(double seconds);

}  // namespace plovermarch
