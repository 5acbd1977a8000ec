/*
 * Feeds an estimator hand-made times and fractions and checks the text and the smoothed rate after
 * each update. The table cases pass their steps through one helper, which updates first and then
 * reads the state that update left. Separate tests take an estimator that was never started, one
 * that is restarted and one whose estimate overflows, and the last test calls the text formatting
 * directly. No clock is read: times are offsets from one fixed start.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "shell/model/EtaEstimator.h"

namespace plovermarch {
namespace {

const Timestamp runStart = Timestamp{} + std::chrono::hours(24 * 365 * 55);

// The cast cuts to the clock's tick, so equal seconds give equal timestamps and the checks can
// compare them exactly.
Timestamp at(double seconds) {
    return runStart +
           std::chrono::duration_cast<Timestamp::duration>(std::chrono::duration<double>(seconds));
}

struct Step {
    double atSeconds;
    BenchmarkPhase phase;
    double fraction;
    std::optional<std::string> text;  // none: the shown text stays
    double emaAfter;
};

void runSteps(EtaEstimator& eta, const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(eta.update(s.phase, s.fraction, at(s.atSeconds)), s.text);
        EXPECT_NEAR(eta.emaRatePerSec(), s.emaAfter, 1e-12);
        // After unused updates up to 3.09 s and 0.12, the one at 4.09 s and 0.13 therefore gives
        // 0.01 per second, not 0.03 over 1.09 s.
        EXPECT_EQ(eta.lastFraction(), s.fraction);  // moves on whether or not it was used
        EXPECT_EQ(eta.lastTime(), at(s.atSeconds));
    }
}

using P = BenchmarkPhase;

// A rate is the fraction gained over the seconds passed, and the text comes from the fraction left
// over the average. In the first-sample case 0.025 in 0.4 s gives 0.0625, so the 0.625 left takes
// 10 s. The next rate, 0.025, weighs 0.15 against 0.85 for the old average, which falls to
// 0.056875.
TEST(EtaEstimator, FollowsTheRunsStatusEvents) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"set-up phases and a zero fraction show nothing",
         {{0.0, P::acquiring, 0, "", 0},
          {0.5, P::preparing, 0.05, "", 0},
          {1.0, P::preparing, 0.06, "", 0},
          {1.5, P::profiles, 0, "", 0}}},
        {"from 0.97 on it is almost done, whatever the average",
         {{3.0, P::profiles, 0.03, "~2 min left", 0.01},
          {3.1, P::sustainedRead, 0.97, "almost done", 0.01},
          {3.2, P::done, 1.0, "almost done", 0.01}}},
        {"the first sample is taken as it is, later ones are blended",
         {{2.6, P::profiles, 0.35, std::nullopt, 0},
          {3.0, P::profiles, 0.375, "under a minute", 0.0625},
          {4.0, P::profiles, 0.4, "under a minute", 0.15 * 0.025 + 0.85 * 0.0625}}},
        {"a jump of 0.05 or more is not a sample",
         {{2.6, P::sustainedWrite, 0.69, std::nullopt, 0},
          {3.0, P::sustainedWrite, 0.70, "under a minute", 0.025},
          {4.0, P::sustainedRead, 0.82, "almost done", 0.025},
          {5.0, P::sustainedRead, 0.50 + 0.375, "almost done", 0.025}}},
        {"samples 0.05 s apart or closer are not used",
         {{3.00, P::profiles, 0.10, std::nullopt, 0},
          {3.05, P::profiles, 0.11, std::nullopt, 0},
          {3.09, P::profiles, 0.12, std::nullopt, 0},
          {4.09, P::profiles, 0.13, "~1 min left", 0.01}}},
        {"a step of exactly 0.05 in fraction or exactly 0.05 s in time is not a sample",
         {{1.0, P::profiles, 0.05, std::nullopt, 0},
          {1.05, P::profiles, 0.06, std::nullopt, 0},
          {1.55, P::profiles, 0.07, std::nullopt, 0.02}}},
        {"no text until 2.5 s have passed, even with an average",
         {{1.0, P::profiles, 0.03, std::nullopt, 0.03},
          {2.0, P::profiles, 0.06, std::nullopt, 0.03},
          {2.5, P::profiles, 0.07, std::nullopt, 0.15 * 0.02 + 0.85 * 0.03},
          {2.6, P::profiles, 0.08, "under a minute", 0.15 * 0.1 + 0.85 * 0.0285}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EtaEstimator eta;
        // The first step is measured from here, with a fraction of zero: 0.03 after 3 s is a rate
        // of 0.01.
        eta.restart(runStart);
        runSteps(eta, c.steps);
    }
}

TEST(EtaEstimator, ShowsNothingBeforeARunStarted) {
    EtaEstimator eta;
    EXPECT_EQ(eta.update(P::profiles, 0.5, at(10)), "");
}

TEST(EtaEstimator, RestartForgetsThePreviousRun) {
    EtaEstimator eta;
    eta.restart(runStart);
    eta.update(P::profiles, 0.03, at(3));
    ASSERT_GT(eta.emaRatePerSec(), 0);

    eta.restart(at(100));
    EXPECT_EQ(eta.runStartedAt(), at(100));
    EXPECT_EQ(eta.lastTime(), at(100));
    EXPECT_EQ(eta.lastFraction(), 0);
    EXPECT_EQ(eta.emaRatePerSec(), 0);
}

TEST(EtaEstimator, AnOverflowingEstimateStillGivesAText) {
    EtaEstimator eta;
    eta.restart(runStart);
    // Moves the last time to 2 s, so that the next update spans one second.
    eta.update(P::profiles, 0, at(2));
    // The smallest positive fraction gained in one second: the remaining time overflows.
    const double tiny = std::numeric_limits<double>::denorm_min();
    EXPECT_EQ(eta.update(P::profiles, tiny, at(3)), "~99 min left");
}

TEST(FormatEta, Boundaries) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {
        {0.001, "almost done"},     {7.999, "almost done"}, {8, "under a minute"},
        {44.999, "under a minute"}, {45, "~1 min left"},    {89.999, "~1 min left"},
        {90, "~2 min left"},        {149.9, "~2 min left"}, {150, "~3 min left"},
        {5909.9, "~98 min left"},   {5910, "~99 min left"}, {6000, "~99 min left"},
        {1e300, "~99 min left"},    {inf, "~99 min left"},  {std::nan(""), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(formatEta(c.seconds), c.text);
    }
}

}  // namespace
}  // namespace plovermarch
