#include <gmock/gmock.h>

#include <QLabel>

#include "screens/results/ResultsView.h"
#include "screens/trend/TrendChartView.h"
#include "screens/trend/TrendLineChart.h"
#include "shell/chart/ChartView.h"
#include "support/SampleResults.h"

namespace plovermarch {
namespace {

using ::testing::ElementsAre;

// A run that measured nothing the trends can use.
BenchmarkResult emptyRun(int daysEarlier) {
    BenchmarkResult run = nvmeLikeResult(daysEarlier);
    run.profiles.clear();
    run.qdSweep.clear();
    run.readThermal.reset();
    run.writeCliff.reset();
    run.inferredHealth.reset();
    return run;
}

std::vector<BenchmarkResult> nvmeRuns(int count) {
    std::vector<BenchmarkResult> runs;
    for (int i = 0; i < count; ++i) runs.push_back(nvmeLikeResult(i));
    return runs;
}

std::vector<std::string> chartTitles(const TrendChartView& view) {
    std::vector<std::string> titles;
    for (const auto* chart : view.workflowCharts()) titles.push_back(chart->title()->text().toStdString());
    return titles;
}

TEST(TrendChartView, CountsRunsAndLeavesOutWhatCannotBeCharted) {
    const struct {
        const char* name;
        std::vector<BenchmarkResult> runs;
        const char* header;
        std::size_t headlinePoints;  // 0: no headline chart
        std::size_t workflowCharts;
    } cases[] = {
        {"no runs", {}, "0 comparable runs · trend over time", 0, 0},
        {"one run", nvmeRuns(1), "1 comparable runs · trend over time", 0, 0},
        {"one run with values", {nvmeLikeResult(), emptyRun(1)}, "2 comparable runs · trend over time", 0, 0},
        {"one run without", {nvmeLikeResult(0), nvmeLikeResult(1), emptyRun(2), nvmeLikeResult(3), nvmeLikeResult(4)},
         "5 comparable runs · trend over time", 4, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrendChartView view(c.runs);
        EXPECT_EQ(view.header()->text().toStdString(), c.header);
        ASSERT_EQ(view.headlineChart() != nullptr, c.headlinePoints > 0);
        if (view.headlineChart()) {
            EXPECT_EQ(view.headlineChart()->series().points.size(), c.headlinePoints);
        }
        EXPECT_EQ(view.workflowCharts().size(), c.workflowCharts);
        EXPECT_EQ(view.sectionLabel() != nullptr, c.workflowCharts > 0);
    }
}

TEST(TrendChartView, HeadlineThenEveryWorkflowInCatalogueOrderUnderItsTitle) {
    TrendChartView view(nvmeRuns(3));
    ASSERT_NE(view.headlineChart(), nullptr);
    EXPECT_EQ(view.headlineChart()->title()->text(), "Sequential read throughput");
    EXPECT_EQ(view.headlineChart()->chartView()->height(), TrendLineChart::headlineHeight);
    ASSERT_NE(view.sectionLabel(), nullptr);
    EXPECT_EQ(view.sectionLabel()->text(), "BY WORKFLOW");
    EXPECT_THAT(chartTitles(view), ElementsAre("Software Development", "Photo / Lightroom", "Video Editing",
                                               "Audio / DAW", "Audio Recording", "VM / Containers", "Databases",
                                               "File / Media Server"));
    EXPECT_EQ(view.workflowCharts()[0]->chartView()->height(), TrendLineChart::workflowHeight);
}

TEST(TrendChartView, IsTheResultsScreensTrendTabOverItsComparableRuns) {
    ResultsView results(nvmeLikeResult(), nvmeRuns(3));
    results.setTab(ResultsTab::trend);
    auto* trend = qobject_cast<TrendChartView*>(results.page());
    ASSERT_NE(trend, nullptr);
    EXPECT_EQ(trend->header()->text().toStdString(), "3 comparable runs · trend over time");
}

}  // namespace
}  // namespace plovermarch
