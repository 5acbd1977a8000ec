#include <gtest/gtest.h>

#include "data/SustainedReadHealth.h"

namespace plovermarch {
namespace {

SustainedResult readPass(std::size_t segments, CurveAnalysis analysis, std::int64_t ioErrors) {
    SustainedResult r;
    r.kind = "read";
    r.segments.resize(segments);
    r.analysis = std::move(analysis);
    r.ioErrors = ioErrors;
    return r;
}

CurveAnalysis shape(double plateau, std::int64_t stalls, bool staircase) {
    CurveAnalysis a;
    a.plateauMBps = plateau;
    a.stallCount = stalls;
    a.stallIndices.assign(static_cast<std::size_t>(stalls), 0);
    a.staircaseDetected = staircase;
    return a;
}

TEST(SustainedReadHealth, SignalAndSentenceInOrderOfPrecedence) {
    struct Case {
        const char* name;
        SustainedResult read;
        InferredHealthSignal signal;
        const char* summary;
    } cases[] = {
        {"too few segments beats everything", readPass(3, shape(500, 2, true), 4),
         InferredHealthSignal::inconclusive, "Not enough sustained-read data to infer health."},
        {"staircase beats stalls", readPass(4, shape(412.4, 2, true), 0),
         InferredHealthSignal::thermalStaircase,
         "Sustained read drifts down and doesn't recover (plateau \u2248 412 MB/s) \u2014 "
         "thermal/controller throttle suspected. Likely the enclosure, not the NAND."},
        {"one I/O error", readPass(16, shape(900, 0, false), 1), InferredHealthSignal::stalling,
         "0 mid-run stall(s) and 1 I/O error(s) during sustained read \u2014 flaky controller "
         "or cable/enclosure."},
        {"flat", readPass(16, shape(812.6, 0, false), 0), InferredHealthSignal::healthy,
         "Flat sustained read \u2248 813 MB/s, no stalls \u2014 healthy (inferred, not SMART)."},
        {"empty analysis", readPass(4, CurveAnalysis::empty(), 0), InferredHealthSignal::healthy,
         "Flat sustained read \u2248 0 MB/s, no stalls \u2014 healthy (inferred, not SMART)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SustainedReadHealth h = SustainedReadHealth::infer(c.read, 4);
        EXPECT_EQ(h.signal, c.signal);
        EXPECT_EQ(h.summary, c.summary);
        // The measured numbers are kept whatever the signal.
        EXPECT_EQ(h.plateauMBps, c.read.analysis.plateauMBps);
        EXPECT_EQ(h.stallCount, c.read.analysis.stallCount);
        EXPECT_EQ(h.staircaseDetected, c.read.analysis.staircaseDetected);
        EXPECT_EQ(h.ioErrors, c.read.ioErrors);
    }
}

TEST(SustainedReadHealth, SignalRawValuesMatchExactly) {
    for (auto signal : {InferredHealthSignal::healthy, InferredHealthSignal::thermalStaircase,
                        InferredHealthSignal::stalling, InferredHealthSignal::inconclusive}) {
        EXPECT_EQ(inferredHealthSignalFromRaw(rawValue(signal)), signal);
    }
    EXPECT_EQ(rawValue(InferredHealthSignal::thermalStaircase), "thermalStaircase");
    for (const char* other : {"degraded", "", "Healthy", "healthy "}) {
        EXPECT_EQ(inferredHealthSignalFromRaw(other), std::nullopt) << other;
    }
}

}  // namespace
}  // namespace plovermarch
