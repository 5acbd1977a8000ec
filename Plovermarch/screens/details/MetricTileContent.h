#pragma once
// The metric tiles of the Details tab: up to seven, each one profile of the run summed up in a
// headline number, its unit and a line of supporting figures. Pure functions of one run.

#include <string>
#include <string_view>
#include <vector>

#include "data/BenchmarkResult.h"

namespace plovermarch {

struct TileSpec {
    std::string id;     // unique within one list
    std::string title;  // shown upper-cased
    std::string bigValue;
    std::string subValue;  // empty hides the line
    std::string unit;
    bool isLatencyHeadline = false;  // the QD1 read-latency tile: drawn in the accent

    bool operator==(const TileSpec&) const = default;
};

// The first of the run's profiles with this id; the queue-depth sweep is not searched.
const AggregatedProfile* dashboardProfile(const BenchmarkResult& result, std::string_view id);

// One tile per profile found, in the fixed tile order; a missing profile drops its tile.
std::vector<TileSpec> tileSpecs(const BenchmarkResult& result);

// "GB/s" from a median of 1000 MB/s up, else "MB/s" (also for NaN).
std::string_view tileThroughputUnit(double mbPerSecMedian);
// A MB/s value in the given unit: "%.1f" of value / 1000 for "GB/s", else "%.0f".
std::string formatTileThroughput(double mbPerSec, std::string_view unit);
// "1.5k" from 1000 up, else "850".
std::string formatTileIOPS(double iops);

struct TileLatency {
    std::string number;  // "1.40" or "620"
    std::string unit;    // "ms p99" or "µs p99"
};
TileLatency formatTileLatency(double micros);

}  // namespace plovermarch
