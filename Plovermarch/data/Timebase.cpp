#include "data/Timebase.h"

namespace plovermarch {

double ticksToMicros(std::uint64_t ticks, Timebase timebase) {
    return static_cast<double>(ticks) * timebase.numer / timebase.denom / 1000.0;
}

}  // namespace plovermarch
