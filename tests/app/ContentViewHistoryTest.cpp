#include <gmock/gmock.h>

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <chrono>

#include "WindowFixture.h"
#include "screens/history/CapsuleBadge.h"
#include "screens/history/DeviceSection.h"
#include "screens/history/HistoryBrowserView.h"
#include "screens/history/HistoryRunDetail.h"
#include "screens/history/RunRow.h"
#include "screens/results/ResultsView.h"
#include "screens/shared/PlainButton.h"
#include "support/ResultBuilder.h"

namespace plovermarch::test {
namespace {

using namespace std::chrono;
using Kind = HistoryRoute::Kind;

class ContentViewHistoryTest : public WindowFixture {
protected:
    BenchmarkResult runOf(const std::string& name, const std::string& mountPath, int daysAgo) {
        return ResultBuilder()
            .volume(name, mountPath)
            .finishedAt(Timestamp{} + hours(500000) - days(daysAgo))
            .build();
    }

    HistoryBrowserView* browser() { return qobject_cast<HistoryBrowserView*>(window->detailWidget()); }
    HistoryRunDetail* detail() { return qobject_cast<HistoryRunDetail*>(window->detailWidget()); }

    // Device name -> whether it shows "Disconnected", in list order.
    std::vector<std::pair<std::string, bool>> listedDevices() {
        std::vector<std::pair<std::string, bool>> devices;
        for (auto* section : browser()->sections()) {
            devices.emplace_back(section->device().name, section->disconnectedBadge() != nullptr);
        }
        return devices;
    }
};

TEST_F(ContentViewHistoryTest, BrowserOpensARunAndTheRunGoesBackToTheBrowser) {
    // The drive was measured at another mount path; an earlier run of it, too.
    keptHistory["/media/old/B"] = {runOf("B", "/media/old/B", 1), runOf("B", "/media/old/B", 7)};
    keptHistory["/media/gone"] = {runOf("Gone", "/media/gone", 3)};
    ContentView& view = makeWindow();
    view.toggleHistory();
    ASSERT_NE(browser(), nullptr);
    EXPECT_EQ(view.shownPane(), DetailPane::historyBrowser);
    using Device = std::pair<std::string, bool>;
    EXPECT_THAT(listedDevices(), testing::ElementsAre(Device{"B", false}, Device{"Gone", true}));

    RunRow* newest = browser()->sections()[0]->rows()[0];
    QTest::mouseClick(newest, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail() != nullptr; }));
    EXPECT_EQ(view.historyRoute().kind, Kind::run);
    EXPECT_EQ(*view.historyRoute().run, keptHistory["/media/old/B"][0]);
    EXPECT_EQ(detail()->resultsView()->comparableRuns().size(), 2u);

    detail()->resultsView()->setTab(ResultsTab::details);
    QTest::mouseClick(detail()->backButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser() != nullptr; }));
    EXPECT_EQ(view.historyRoute().kind, Kind::browser);

    QTest::mouseClick(browser()->doneButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.historyRoute().kind == Kind::none; }));
    EXPECT_EQ(browser(), nullptr);
}

TEST_F(ContentViewHistoryTest, OpenBrowserFollowsMountsAndCompletedRuns) {
    keptHistory["/mnt/B"] = {runOf("B", "/mnt/B", 2)};
    ContentView& view = makeWindow();
    view.toggleHistory();
    using Device = std::pair<std::string, bool>;
    EXPECT_THAT(listedDevices(), testing::ElementsAre(Device{"B", false}));

    system.mountTable("32 28 8:33 / /mnt/A rw - ext4 /dev/sdc1 rw\n");
    view.volumeStore().refresh();
    EXPECT_EQ(view.historyRoute().kind, Kind::browser);
    EXPECT_THAT(listedDevices(), testing::ElementsAre(Device{"B", true}));

    view.toggleRun();  // the selected volume, A
    EXPECT_EQ(view.historyRoute().kind, Kind::browser);
    send(progress::Completed{runOf("A", "/mnt/A", 0)});
    EXPECT_THAT(listedDevices(), testing::ElementsAre(Device{"A", false}, Device{"B", true}));
}

TEST_F(ContentViewHistoryTest, ANewSpaceReadingOfTheSelectedVolumeKeepsWhatIsShown) {
    keptHistory["/mnt/A"] = {runOf("A", "/mnt/A", 1), runOf("A", "/mnt/A", 2)};
    ContentView& view = makeWindow();
    const QPointer<QWidget> results = view.detailWidget();
    ASSERT_NE(qobject_cast<ResultsView*>(results.data()), nullptr);
    qobject_cast<ResultsView*>(results.data())->setTab(ResultsTab::details);

    system.stats("/mnt/A", {4096, 1000, 400});  // a file was written: less free space
    view.volumeStore().refresh();
    EXPECT_EQ(view.detailWidget(), results.data());
    EXPECT_EQ(qobject_cast<ResultsView*>(results.data())->tab(), ResultsTab::details);
}

TEST_F(ContentViewHistoryTest, OpenRunDetailKeepsItsTabWhenALaterRunCompletes) {
    const BenchmarkResult picked = runOf("A", "/mnt/A", 3);
    keptHistory["/mnt/A"] = {runOf("A", "/mnt/A", 1), picked};
    keptHistory["/media/A-elsewhere"] = {runOf("A", "/media/A-elsewhere", 6)};
    ContentView& view = makeWindow();
    view.setHistoryRoute(HistoryRoute::showing(picked));
    ASSERT_NE(detail(), nullptr);
    EXPECT_EQ(view.shownPane(), DetailPane::historyRun);
    // Compared with the older run of the same drive at another path, not with the newer one.
    EXPECT_EQ(detail()->resultsView()->comparableRuns().size(), 2u);
    detail()->resultsView()->setTab(ResultsTab::trend);
    const QPointer<HistoryRunDetail> shown = detail();

    view.toggleRun();
    send(progress::Completed{runOf("A", "/mnt/A", 0)});
    EXPECT_EQ(detail(), shown.data());
    EXPECT_EQ(detail()->resultsView()->tab(), ResultsTab::trend);
    EXPECT_EQ(detail()->resultsView()->comparableRuns().size(), 2u);
}

TEST_F(ContentViewHistoryTest, ARebuiltBrowserKeepsItsScrollPositionAndTheRowUnderThePointer) {
    for (int i = 0; i < 12; ++i) {
        const std::string name = "Drive " + std::to_string(i);
        keptHistory["/media/" + name] = {runOf(name, "/media/" + name, i + 3), runOf(name, "/media/" + name, i + 30)};
    }
    keptHistory["/mnt/B"] = {runOf("B", "/mnt/B", 1)};
    ContentView& view = makeWindow();
    view.resize(1000, 760);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.toggleHistory();
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser()->deviceList()->viewport()->height() > 600; }));
    browser()->deviceList()->verticalScrollBar()->setValue(400);
    ASSERT_EQ(browser()->scrollPosition(), 400);
    // The pointer rests on a row in the middle of the pane.
    QWidget* viewport = browser()->deviceList()->viewport();
    const QPoint pointer = viewport->mapToGlobal(QPoint(viewport->width() / 2, viewport->height() / 2));
    auto rowAtPointer = [&] { return dynamic_cast<RunRow*>(QApplication::widgetAt(pointer)); };
    RunRow* hovered = rowAtPointer();
    ASSERT_NE(hovered, nullptr);
    QCursor::setPos(pointer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hovered->hovering(); }));
    const QPointer<HistoryBrowserView> before = browser();

    system.mountTable("32 28 8:33 / /mnt/A rw - ext4 /dev/sdc1 rw\n");  // B is unmounted
    view.volumeStore().refresh();
    ASSERT_NE(browser(), before.data());
    EXPECT_TRUE(QTest::qWaitFor([&] { return browser()->scrollPosition() == 400; }))
        << browser()->scrollPosition();
    // Once the new list is laid out, a row lies under the pointer again.
    RunRow* under = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (under = rowAtPointer()); }));
    int tinted = 0;
    for (auto* section : browser()->sections()) {
        for (RunRow* row : section->rows()) tinted += row->hovering() ? 1 : 0;
    }
    EXPECT_TRUE(under->hovering());
    EXPECT_EQ(tinted, 1);

    // Opened anew, it starts at the top.
    view.toggleHistory();
    view.toggleHistory();
    EXPECT_EQ(browser()->scrollPosition(), 0);
}

}  // namespace
}  // namespace plovermarch::test
