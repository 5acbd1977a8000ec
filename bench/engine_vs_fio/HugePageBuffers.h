#pragma once
// I/O buffers on huge pages for both sides of the comparison.
//
// A 1 MiB direct request into ordinary pages reaches the drive as one scatter-gather entry per
// physically contiguous run of pages, and how contiguous the kernel makes a fresh buffer changes
// from one pass to the next. On virtual disks, whose host pays per entry, that alone moves a
// pass's throughput by a third, for fio and for us alike. The C library's hugetlb tunable backs
// its own mappings, the arenas of threads and large blocks, with 2 MiB pages, and both programs'
// I/O buffers come from those: that takes the chance out of the comparison without changing
// either program. It needs glibc 2.35 or later.

#include <string>

#include "data/Result.h"

namespace plovermarch::bench {

// The GLIBC_TUNABLES value that keeps `existing` (may be empty) and adds huge-page allocations.
std::string withHugePageTunable(const std::string& existing);

// Whether this process is the run that rerunOnHugePages started.
bool isHugePageRun();

// Whether a large allocation of this process really lands on huge pages.
bool hugePageBuffersInEffect();

// Reserves huge pages, runs this program again with `argv` under the tunable, gives the
// reservation back and returns the exit status of that run. Failure: why it could not be set up.
Result<int, std::string> rerunOnHugePages(char** argv);

}  // namespace plovermarch::bench
