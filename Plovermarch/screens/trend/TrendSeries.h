#pragma once
// The data behind the Trend tab: one headline series of sequential read throughput and one
// series per workflow with trend values, each a list of dated values, oldest run first. Pure
// functions of the comparable runs; every run is graded again on each call.

#include <optional>
#include <string>
#include <vector>

#include "data/BenchmarkResult.h"

namespace plovermarch {

struct TrendPoint {
    Timestamp date;  // the run's finish
    double value = 0;

    bool operator==(const TrendPoint&) const = default;
};

struct TrendSeries {
    enum class Unit {
        throughputMBps,  // decimal MB/s, shown as "950 MB/s" or "1.53 GB/s"
        raw,             // the graded metric's own unit, shown as a bare number
    };

    std::string id;  // "__headline", or the workflow's raw value
    std::string title;
    std::string caption;  // ends with the direction in which the number is good
    std::vector<TrendPoint> points;  // oldest run first
    bool lowerIsBetter = false;
    Unit unit = Unit::raw;

    bool operator==(const TrendSeries&) const = default;
};

inline constexpr std::string_view headlineSeriesId = "__headline";

// Oldest finish first; runs that finished at the same instant keep their order.
std::vector<BenchmarkResult> sortedByFinish(std::vector<BenchmarkResult> runs);

// Each run's sustained read rate (when it has a sustained read, even at 0), else its
// "seq1m-r-q8" median; only values above 0 count. None with fewer than two such points.
std::optional<TrendSeries> headlineSeries(const std::vector<BenchmarkResult>& runs);

// One series per workflow with a trend value in at least two runs, in the order the workflows
// first gave a value (oldest run first, catalogue order within a run); the first run that graded
// a workflow gives its title, caption and direction.
std::vector<TrendSeries> workflowSeries(const std::vector<BenchmarkResult>& runs);

}  // namespace plovermarch
