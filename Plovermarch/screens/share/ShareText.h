#pragma once
// The words in which a result leaves the application: the plain-text summary, the rows and
// rates the summary and the share card both show, and their small formatters. Pure functions
// of plain values; number texts never depend on the locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/BenchmarkResult.h"
#include "data/Timestamp.h"
#include "verdicts/WorkflowVerdict.h"

namespace plovermarch {

struct ShareHeadlineRates {
    double readMBps = 0;
    double writeMBps = 0;
};

// The summary's lines joined with "\n", without a line feed after the last one.
std::string shareSummaryText(const BenchmarkResult& result,
                             const std::vector<WorkflowVerdict>& verdicts);

// The verdicts that are not unknown, best grade first, then by display title (code points);
// a stable sort, so equal rows keep their order.
std::vector<WorkflowVerdict> shareVerdictRows(const std::vector<WorkflowVerdict>& verdicts);

// The sustained read and write rates, each falling back to its Q8 sequential profile; none
// unless both are found. A rate of 0 counts as found.
std::optional<ShareHeadlineRates> shareHeadlineRates(const BenchmarkResult& result);

// "✓", "△" or "✗"; empty for unknown, which never reaches a row.
std::string_view shareMark(Suitability suitability);

// "EXT4 · USB 3.2 Gen 2 (10 Gb/s)": the file system in capitals, then the link when it has a name.
std::string driveDescriptor(const BenchmarkResult& result);
// "Quick run · 256 MiB", or "256 MiB run" without a run mode.
std::string runDescriptor(const BenchmarkResult& result);
// The drive, the run and the date: the summary's second line and the card's descriptor.
std::string shareDescriptorLine(const BenchmarkResult& result);

// Powers of 1024: "1023 bytes", "1 KiB", "1.5 KiB", "1024.0 KiB" (below 1024 is never divided
// again), up to TiB, which also holds everything larger.
std::string formatByteSize(std::int64_t bytes);
// The UTC calendar date, "2025-03-04", whatever the local time zone.
std::string formatShareDate(Timestamp date);
// "999 MB/s" below 1000 MB/s (decided before rounding), else "1.0 GB/s".
std::string formatThroughput(double mbPerSec);

}  // namespace plovermarch
