#pragma once
// Three recognisable runs for screen tests and snapshots: a fast NVMe drive on PCIe, a slow USB
// stick, and a run whose random and sustained measurements are missing. Each optionally
// finished some days before 14 March 2025 (for histories, newest first).

#include "data/BenchmarkResult.h"

namespace plovermarch {

BenchmarkResult nvmeLikeResult(int daysEarlier = 0);
BenchmarkResult usbStickLikeResult(int daysEarlier = 0);
BenchmarkResult resultWithMissingMeasurements();

}  // namespace plovermarch
