#pragma once
// How long one tick of the monotonic counter lasts: numer / denom nanoseconds. A plain value, so
// stored tick samples can be converted anywhere and other timebases can be tested.

#include <cstdint>

namespace plovermarch {

// The default, one nanosecond per tick, is what CLOCK_MONOTONIC counts.
struct Timebase {
    std::uint32_t numer = 1;
    std::uint32_t denom = 1;
    bool operator==(const Timebase&) const = default;
};

// One sample in microseconds: ticks * numer / denom / 1000.
double ticksToMicros(std::uint64_t ticks, Timebase timebase);

}  // namespace plovermarch
