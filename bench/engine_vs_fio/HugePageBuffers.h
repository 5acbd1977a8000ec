#pragma once
// I/O buffers on huge pages for both sides of the comparison.
//
// A 1 MiB direct request into ordinary pages reaches the drive as one scatter-gather entry per
// physically contiguous run of pages, and how contiguous the kernel makes a fresh buffer changes
// from one pass to the next. On virtual disks, whose host pays per entry, that alone moves a
// pass's throughput by a third, for fio and for us alike. The C library's hugetlb tunable puts
// every large allocation of a process, ours and fio's, on 2 MiB pages, which takes the chance
// out of the comparison without changing either program.

#include <string>

#include "data/Result.h"

namespace plovermarch::bench {

// The GLIBC_TUNABLES value that keeps `existing` (may be empty) and adds huge-page allocations.
std::string withHugePageTunable(const std::string& existing);

// Whether this process was started with the tunable.
bool hugePageTunableSet();

// Whether a large allocation of this process really lands on huge pages.
bool hugePageBuffersInEffect();

// Reserves huge pages, runs this program again with `argv` under the tunable, gives the
// reservation back and returns the exit status of that run. Failure: why it could not be set up.
Result<int, std::string> rerunOnHugePages(char** argv);

}  // namespace plovermarch::bench
