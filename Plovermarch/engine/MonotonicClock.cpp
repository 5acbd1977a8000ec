#include "engine/MonotonicClock.h"

#include <cassert>
#include <cmath>
#include <ctime>
#include <limits>

namespace plovermarch {

Timebase machTimebase() {
    // CLOCK_MONOTONIC counts nanoseconds, so one tick is one nanosecond.
    static const Timebase timebase{1, 1};
    return timebase;
}

std::uint64_t machAbsoluteTime() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000ULL +
           static_cast<std::uint64_t>(now.tv_nsec);
}

namespace {
// Truncation toward zero without undefined conversions: NaN and negatives give 0, values
// beyond the range the largest tick.
std::uint64_t ticksFrom(double ticks) {
    if (!(ticks > 0)) return 0;
    if (ticks >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(ticks);
}
}  // namespace

std::uint64_t machDeadline(double seconds, Timebase timebase) {
    assert(std::isfinite(seconds) && seconds >= 0);
    const std::uint64_t ticks =
        ticksFrom(seconds * 1'000'000'000.0 * timebase.denom / timebase.numer);
    const std::uint64_t now = machAbsoluteTime();
    const std::uint64_t room = std::numeric_limits<std::uint64_t>::max() - now;
    return ticks > room ? std::numeric_limits<std::uint64_t>::max() : now + ticks;
}

double elapsedSeconds(std::uint64_t startTick, std::uint64_t endTick, Timebase timebase) {
    if (endTick <= startTick) return 0;
    return static_cast<double>(endTick - startTick) * timebase.numer / timebase.denom /
           1'000'000'000.0;
}

}  // namespace plovermarch
