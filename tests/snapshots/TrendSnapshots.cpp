// The Trend tab over 2, 3 and 24 comparable runs of a drive that gets faster and of one that
// gets slower, runs of one day labelled by time, and one chart with a run selected, also on a
// German desktop.

#include "Snapshot.h"
#include "screens/results/ResultsView.h"
#include "screens/trend/TrendLineChart.h"
#include "screens/trend/TrendSeries.h"
#include "support/SampleResults.h"

namespace plovermarch::snapshots {
namespace {

using namespace std::chrono_literals;

enum class Course { improving, degrading };

// `count` runs, newest first, a day apart; older runs slower (improving) or faster, with a
// zigzag so the data line and its fitted line part.
std::vector<BenchmarkResult> runs(int count, Course course) {
    std::vector<BenchmarkResult> history;
    for (int i = 0; i < count; ++i) {
        const int wear = course == Course::improving ? i : count - 1 - i;
        BenchmarkResult run = nvmeLikeResult(wear + wear % 2);
        run.finishedAt = nvmeLikeResult(i).finishedAt;
        history.push_back(std::move(run));
    }
    return history;
}

std::unique_ptr<QWidget> trendTab(std::vector<BenchmarkResult> history) {
    auto view = std::make_unique<ResultsView>(history.front(), history);
    view->setTab(ResultsTab::trend);
    return view;
}

const QSize tabSize(900, 2350);

const Registration two{"trend-2-runs", tabSize, [] { return trendTab(runs(2, Course::improving)); }};
const Registration threeImproving{"trend-3-runs-improving", tabSize,
                                  [] { return trendTab(runs(3, Course::improving)); }};
const Registration threeDegrading{"trend-3-runs-degrading", tabSize,
                                  [] { return trendTab(runs(3, Course::degrading)); }};
const Registration manyImproving{"trend-24-runs-improving", tabSize,
                                 [] { return trendTab(runs(24, Course::improving)); }};
const Registration manyDegrading{"trend-24-runs-degrading", tabSize,
                                 [] { return trendTab(runs(24, Course::degrading)); }};
const Registration oneDay{"trend-3-runs-one-day", QSize(900, 700), [] {
    std::vector<BenchmarkResult> history = runs(3, Course::degrading);
    for (std::size_t i = 0; i < history.size(); ++i) history[i].finishedAt = history[0].finishedAt - 2h * i;
    return trendTab(std::move(history));
}};

std::unique_ptr<QWidget> selectedChart(const QLocale& locale) {
    auto chart = std::make_unique<TrendLineChart>(*headlineSeries(runs(8, Course::improving)),
                                                  TrendLineChart::headlineHeight);
    chart->setLocale(locale);
    chart->setSelected(7);
    return chart;
}

const Registration selected{"trend-chart-selected", QSize(620, 268),
                            [] { return selectedChart(QLocale(QLocale::English, QLocale::UnitedStates)); }};
const Registration selectedGerman{"trend-chart-selected-german", QSize(620, 268),
                                  [] { return selectedChart(QLocale(QLocale::German, QLocale::Germany)); }};

}  // namespace
}  // namespace plovermarch::snapshots
