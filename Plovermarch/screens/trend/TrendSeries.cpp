/*
 * Turns benchmark runs into chartable series, oldest run first. Both builders sort a copy of the
 * runs, collect the points that have a value and drop any series with too few. The headline series
 * takes one speed per run, while the workflow series are gathered by verdict id across all runs.
 */
#include "screens/trend/TrendSeries.h"

#include <algorithm>
#include <map>

#include "screens/shared/HistoryModel.h"
#include "screens/shared/WorkflowPresentation.h"
#include "verdicts/WorkflowVerdict.h"

namespace plovermarch {

namespace {

// Two points are enough for a line; the fit and the badge need three.
constexpr std::size_t minimumPoints = 2;

std::string directionSuffix(bool lowerIsBetter) {
    return lowerIsBetter ? " · lower is better" : " · higher is better";
}

// Title, caption and direction of a workflow series, as the first run that graded it had them.
struct SeriesDescriptor {
    std::string title;
    std::string caption;
    bool lowerIsBetter = false;
};

}  // namespace

std::vector<BenchmarkResult> sortedByFinish(std::vector<BenchmarkResult> runs) {
    // A stable sort keeps runs with the same finish time in the order given, so the charts do not
    // vary between calls.
    std::stable_sort(runs.begin(), runs.end(), [](const BenchmarkResult& a, const BenchmarkResult& b) {
        return a.finishedAt < b.finishedAt;
    });
    return runs;
}

std::optional<TrendSeries> headlineSeries(const std::vector<BenchmarkResult>& runs) {
    std::vector<TrendPoint> points;
    for (const auto& run : sortedByFinish(runs)) {
        const auto value = headlineReadSpeed(run);
        // Written so that NaN is dropped too.
        if (value && *value > 0) points.push_back({run.finishedAt, *value});
    }
    // Tested after filtering: three runs of which two have no usable speed leave one point and
    // give no series.
    if (points.size() < minimumPoints) return std::nullopt;
    return TrendSeries{std::string(headlineSeriesId),
                       "Sequential read throughput",
                       "Headline large-block read" + directionSuffix(false),
                       std::move(points),
                       false,
                       TrendSeries::Unit::throughputMBps};
}

std::vector<TrendSeries> workflowSeries(const std::vector<BenchmarkResult>& runs) {
    std::map<std::string, SeriesDescriptor, std::less<>> descriptors;
    std::map<std::string, std::vector<TrendPoint>, std::less<>> points;
    // The maps sort by id, so this list keeps the order in which the workflows first appeared,
    // which becomes the order of the charts.
    std::vector<std::string> firstSeen;
    for (const auto& run : sortedByFinish(runs)) {
        for (const auto& verdict : WorkflowVerdict::verdicts(run)) {
            if (!verdict.trendValue) continue;
            const std::string id(verdict.id());
            // The oldest run that has a value sets the title, caption and direction; later
            // verdicts add just their points.
            if (!descriptors.contains(id)) {
                descriptors[id] = {std::string(displayTitle(verdict.workflow)), verdict.citedMetric,
                                   verdict.trendLowerIsBetter};
                firstSeen.push_back(id);
            }
            points[id].push_back({run.finishedAt, *verdict.trendValue});
        }
    }
    std::vector<TrendSeries> series;
    for (const auto& id : firstSeen) {
        if (points[id].size() < minimumPoints) continue;
        const SeriesDescriptor& d = descriptors[id];
        // Moving the points out is fine because each id is in firstSeen once. A run without a
        // value leaves no gap, so the same index can mean different runs in two series.
        series.push_back({id, d.title, d.caption + directionSuffix(d.lowerIsBetter), std::move(points[id]),
                          d.lowerIsBetter, TrendSeries::Unit::raw});
    }
    return series;
}

}  // namespace plovermarch
