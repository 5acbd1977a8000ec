/*
 * Builds the detail screen for one past run from that run and its device's runs, then inspects the
 * results view inside it, the back button and the volume name.
 */
#include <gmock/gmock.h>

#include <QTest>
#include <chrono>

#include "screens/history/HistoryRunDetail.h"
#include "screens/results/ResultsView.h"
#include "screens/shared/OneLineLabel.h"
#include "screens/shared/PlainButton.h"
#include "support/ResultBuilder.h"

namespace plovermarch {
namespace {

using namespace std::chrono;

// Counts back from a fixed date, so a larger daysAgo is an older run.
BenchmarkResult run(int daysAgo, std::string mountPath = "/media/t7") {
    return ResultBuilder()
        .volume("T7", std::move(mountPath))
        .finishedAt(sys_days{2025y / March / 14} - days(daysAgo))
        .build();
}

TEST(HistoryRunDetail, ComparesTheRunOnlyWithRunsThatFinishedNoLater) {
    // Newest first, across two mount paths of the same drive.
    const std::vector<BenchmarkResult> device{run(0), run(2, "/run/media/t7"), run(5), run(9)};
    struct Case {
        std::size_t shown;
        std::size_t comparable;  // the shown run and the ones before it
    };
    // Index 1 finished 2 days back, so it keeps the runs at 2, 5 and 9 days and drops the one at
    // 0, giving 3. The differing mount path excludes nothing.
    for (const Case c : {Case{0, 4}, Case{1, 3}, Case{3, 1}}) {
        HistoryRunDetail detail(device[c.shown], device, [] {});
        const auto comparable = detail.resultsView()->comparableRuns();
        ASSERT_EQ(comparable.size(), c.comparable) << c.shown;
        EXPECT_EQ(comparable.front(), device[c.shown]);
        EXPECT_EQ(comparable.back(), device.back());
        EXPECT_EQ(detail.resultsView()->tab(), ResultsTab::verdicts);
    }
}

TEST(HistoryRunDetail, HistoryGoesBackFromAnyTab) {
    const std::vector<BenchmarkResult> device{run(0), run(3)};
    int backs = 0;
    HistoryRunDetail detail(device[0], device, [&] { ++backs; });
    detail.resultsView()->setTab(ResultsTab::details);
    EXPECT_EQ(detail.backButton()->text(), "History");
    QTest::mouseClick(detail.backButton(), Qt::LeftButton);
    EXPECT_EQ(backs, 1);
    // The detail screen adds no toolbar items of its own; it passes on those of the results view.
    EXPECT_EQ(detail.toolbarItems(), detail.resultsView()->toolbarItems());
}

TEST(HistoryRunDetail, ALongVolumeNameStaysOnOneLineCutInTheMiddle) {
    BenchmarkResult shown = run(0);
    shown.volumeName = "A volume with a name far too long for the bar above the results screen";
    HistoryRunDetail detail(shown, {shown}, [] {});
    detail.resize(360, 600);
    detail.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&detail));
    const QString shownText = detail.volumeName()->shownText();
    // A shown text that differs from the full one proves it was cut; since both its start and its
    // end survive, the cut lies in the middle.
    EXPECT_NE(shownText, detail.volumeName()->text());
    EXPECT_TRUE(shownText.startsWith("A volume")) << shownText.toStdString();
    EXPECT_TRUE(shownText.endsWith("results screen")) << shownText.toStdString();
    // A label that wrapped would be taller than its one-line size hint.
    EXPECT_LE(detail.volumeName()->height(), detail.volumeName()->sizeHint().height());
}

}  // namespace
}  // namespace plovermarch
