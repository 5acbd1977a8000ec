#pragma once
// The monotonic tick counter every measurement is taken from, and the conversions of ticks to
// time. One tick lasts numer / denom nanoseconds; on Linux the counter is CLOCK_MONOTONIC in
// nanoseconds (1/1), but the ratio is a value so other timebases can be tested.

#include <cstdint>

#include "data/Timebase.h"

namespace plovermarch {

// Read once per process, thread-safe on first use.
Timebase machTimebase();

// The current tick.
std::uint64_t machAbsoluteTime();

// The tick at which a pass of that many seconds ends.
// REQUIRES: seconds finite and >= 0.
std::uint64_t machDeadline(double seconds, Timebase timebase = machTimebase());

// Seconds from start to end; 0 when end is not later than start.
double elapsedSeconds(std::uint64_t startTick, std::uint64_t endTick,
                      Timebase timebase = machTimebase());

}  // namespace plovermarch
