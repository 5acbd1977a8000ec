#pragma once
// The events of one run, delivered in order through the run's event sink.

#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "data/BenchmarkResult.h"
#include "data/SegmentSample.h"

namespace plovermarch {

enum class BenchmarkPhase { acquiring, preparing, profiles, sweep, sustainedWrite, sustainedRead, aggregating, done };

std::string_view rawValue(BenchmarkPhase phase);

namespace progress {
struct Status {
    BenchmarkPhase phase;
    std::string message;
    double fraction;  // 0 ... 1
};
struct Segment {
    std::string kind;  // "write" or "read"
    SegmentSample sample;
};
struct Completed {
    BenchmarkResult result;
};
struct Failed {
    std::string message;  // one sentence for the user
};
struct Cancelled {};
}  // namespace progress

using BenchmarkProgress = std::variant<progress::Status, progress::Segment, progress::Completed,
                                       progress::Failed, progress::Cancelled>;

inline bool isTerminal(const BenchmarkProgress& event) {
    return std::holds_alternative<progress::Completed>(event) ||
           std::holds_alternative<progress::Failed>(event) ||
           std::holds_alternative<progress::Cancelled>(event);
}

// Receives the run's events. Must be safe to call from any thread; events of one run are
// delivered one at a time, in order.
using BenchmarkEventSink = std::function<void(BenchmarkProgress)>;

}  // namespace plovermarch
