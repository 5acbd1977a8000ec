/*
 * Turns a run's progress fractions into a time-left text. restart() must come first, since
 * update() gives an empty text without a start time. Between set-up and the near-end limit,
 * update() feeds takeRateSample() and passes the remaining fraction divided by the averaged rate
 * to formatEta().
 */
#include "shell/model/EtaEstimator.h"

#include <chrono>
#include <cmath>

#include "data/NumberText.h"

namespace plovermarch {
namespace {

constexpr double nearEndFraction = 0.97;
constexpr double shortestSampleSeconds = 0.05;
constexpr double largestFractionStep = 0.05;
constexpr double newRateWeight = 0.15;
constexpr double oldAverageWeight = 0.85;
constexpr double warmUpSeconds = 2.5;
constexpr double largestMinuteCount = 99;

double secondsBetween(Timestamp from, Timestamp to) {
    return std::chrono::duration<double>(to - from).count();
}

bool isSetUpPhase(BenchmarkPhase phase) {
    return phase == BenchmarkPhase::acquiring || phase == BenchmarkPhase::preparing;
}

}  // namespace

void EtaEstimator::restart(Timestamp now) {
    runStartedAt_ = now;
    lastFraction_ = 0;
    lastTime_ = now;
    emaRatePerSec_ = 0;
}

std::optional<std::string> EtaEstimator::update(BenchmarkPhase phase, double fraction,
                                                Timestamp now) {
    std::optional<std::string> text;
    // The negated comparison lets a NaN fraction end here too, with the empty text.
    if (isSetUpPhase(phase) || !runStartedAt_ || !(fraction > 0)) {
        text = "";
    } else if (fraction >= nearEndFraction) {
        text = "almost done";
    } else {
        takeRateSample(fraction, now);
        // With 0.4 done and a rate of 0.01 per second, 0.6 / 0.01 = 60 s gives "~1 min left".
        if (emaRatePerSec_ > 0 && secondsBetween(*runStartedAt_, now) > warmUpSeconds) {
            text = formatEta((1 - fraction) / emaRatePerSec_);
        }
    }
    // Moved on even when the sample was rejected, so a jump is left out of the average and not
    // spread over the next sample.
    lastFraction_ = fraction;
    lastTime_ = now;
    return text;
}

void EtaEstimator::takeRateSample(double fraction, Timestamp now) {
    if (!lastTime_) return;
    const double dt = secondsBetween(*lastTime_, now);
    const double df = fraction - lastFraction_;
    if (!(dt > shortestSampleSeconds && df > 0 && df < largestFractionStep)) return;
    const double rate = df / dt;
    // The first sample is taken whole. Later ones are blended: a rate of 0.01 against an average
    // of 0.02 gives 0.15 * 0.01 + 0.85 * 0.02 = 0.0185.
    emaRatePerSec_ =
        emaRatePerSec_ == 0 ? rate : newRateWeight * rate + oldAverageWeight * emaRatePerSec_;
}

std::string formatEta(double seconds) {
    if (std::isnan(seconds)) return "";
    if (seconds < 8) return "almost done";
    if (seconds < 45) return "under a minute";
    if (seconds < 90) return "~1 min left";
    // For example, 150 s is 2.5 minutes and rounds to "~3 min left".
    const double minutes = seconds / 60;
    // Capped before the conversion, so an infinite or huge time never reaches an integer.
    const std::int64_t n = minutes >= largestMinuteCount
                               ? static_cast<std::int64_t>(largestMinuteCount)
                               : roundHalfAwayFromZero(minutes);
    return "~" + formatInteger(n) + " min left";
}

}  // namespace plovermarch
