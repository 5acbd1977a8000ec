#include <gmock/gmock.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>
#include <QToolBar>

#include "WindowFixture.h"
#include "app/OrphanAlert.h"
#include "screens/results/ResultsView.h"
#include "shell/controls/AccentSegmentedPicker.h"
#include "shell/controls/RunButton.h"
#include "shell/run/FailurePane.h"
#include "shell/run/IdlePane.h"
#include "shell/run/RunProgressView.h"
#include "shell/theme/ApplicationPalette.h"
#include "shell/theme/Palette.h"
#include "shell/theme/ThemeManager.h"
#include "support/PaintedText.h"
#include "support/ResultBuilder.h"

namespace plovermarch::test {
namespace {

using RunState = BenchmarkViewModel::RunState;
using Kind = HistoryRoute::Kind;

class ContentViewTest : public WindowFixture {};

// Whether the detail column holds a screen of type W.
template <typename W>
bool shows(const ContentView& view) {
    return dynamic_cast<W*>(view.detailWidget()) != nullptr;
}

bool showsText(const ContentView& view, const QString& text) { return paintingOf(*view.detailWidget()).shows(text); }

QAbstractButton* buttonTitled(const QWidget& widget, const QString& title) {
    for (QAbstractButton* button : widget.findChildren<QAbstractButton*>()) {
        if (button->text() == title) return button;
    }
    return nullptr;
}

TEST_F(ContentViewTest, DetailPaneShowsProgressAndFailureOnlyForTheVolumeThatWasRun) {
    keptHistory["/mnt/B"] = {ResultBuilder().volume("B", "/mnt/B").build()};
    ContentView& view = makeWindow();
    ASSERT_EQ(view.volumeStore().selectedVolume()->mountURL, "/mnt/A");
    EXPECT_TRUE(shows<IdlePane>(view));

    view.toggleRun();
    EXPECT_TRUE(shows<RunProgressView>(view));
    view.selectVolume(volume("/mnt/B"));
    EXPECT_TRUE(shows<ResultsView>(view));
    view.selectVolume(volume("/mnt/A"));
    EXPECT_TRUE(shows<RunProgressView>(view));

    send(progress::Failed{"Couldn't write to A."});
    ASSERT_TRUE(shows<FailurePane>(view));
    EXPECT_TRUE(showsText(view, "Couldn't write to A."));
    view.selectVolume(volume("/mnt/B"));
    EXPECT_TRUE(shows<ResultsView>(view));

    view.selectVolume(volume("/mnt/A"));
    QAbstractButton* tryAgain = buttonTitled(*view.detailWidget(), "Try Again");
    ASSERT_NE(tryAgain, nullptr);
    EXPECT_TRUE(tryAgain->isVisibleTo(view.detailWidget()));
    tryAgain->click();
    EXPECT_THAT(engine->runs, testing::ElementsAre("/mnt/A", "/mnt/A"));
    send(progress::Cancelled{});
    ASSERT_TRUE(shows<IdlePane>(view));
    EXPECT_TRUE(showsText(view, "Run cancelled."));
    view.selectVolume(volume("/mnt/B"));
    view.selectVolume(volume("/mnt/A"));
    EXPECT_TRUE(showsText(view, "Run cancelled."));  // the note stays with the run's volume
}

// A volume pulled under its run leaves the list and the selection falls to another volume; the
// run's progress and then its failure, with the engine's sentence, stay in view until the user
// picks a volume. "Try Again" is not offered: it would run the other volume.
TEST_F(ContentViewTest, AVolumePulledUnderItsRunKeepsTheRunsFailureInViewUntilAVolumeIsPicked) {
    keptHistory["/mnt/B"] = {ResultBuilder().volume("B", "/mnt/B").build()};
    ContentView& view = makeWindow();
    view.toggleRun();
    system.mountTable("33 28 8:49 / /mnt/B rw - ext4 /dev/sdd1 rw\n");
    view.volumeStore().refresh();
    ASSERT_EQ(view.volumeStore().selectedVolume()->mountURL, "/mnt/B");
    EXPECT_TRUE(shows<RunProgressView>(view));

    const std::string sentence = "Plovermarch lost the connection to A during the benchmark.";
    send(progress::Failed{sentence});
    ASSERT_TRUE(shows<FailurePane>(view));
    EXPECT_TRUE(showsText(view, QString::fromStdString(sentence)));
    const QAbstractButton* tryAgain = buttonTitled(*view.detailWidget(), "Try Again");
    EXPECT_TRUE(tryAgain == nullptr || !tryAgain->isVisibleTo(view.detailWidget()));
    view.volumeStore().refresh();  // a later reading of the volumes changes nothing of that
    EXPECT_TRUE(shows<FailurePane>(view));

    view.selectVolume(volume("/mnt/B"));
    EXPECT_TRUE(shows<ResultsView>(view));
}

TEST_F(ContentViewTest, ResultsScreenKeepsItsTabUntilWhatItShowsChangesAndLendsTheToolbarItsItems) {
    const Timestamp earlier = Timestamp{} + std::chrono::hours(400000);
    keptHistory["/mnt/A"] = {ResultBuilder().volume("A", "/mnt/A").finishedAt(earlier).build()};
    ContentView& view = makeWindow();
    auto* results = dynamic_cast<ResultsView*>(view.detailWidget());
    ASSERT_NE(results, nullptr);
    QWidget* items = results->toolbarItems();
    EXPECT_TRUE(view.toolbar().isAncestorOf(items));
    results->setTab(ResultsTab::details);

    view.volumeStore().refresh();
    view.setHistoryRoute(HistoryRoute::none());
    EXPECT_EQ(view.detailWidget(), results);
    EXPECT_EQ(results->tab(), ResultsTab::details);

    // A new run of A: its result is shown, from the verdicts tab.
    view.toggleRun();
    send(progress::Completed{ResultBuilder().volume("A", "/mnt/A").build()});
    auto* fresh = dynamic_cast<ResultsView*>(view.detailWidget());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->tab(), ResultsTab::verdicts);
    EXPECT_EQ(fresh->comparableRuns().size(), 2u);

    // B has no result: the screen and its toolbar items go.
    QPointer<QWidget> freshItems = fresh->toolbarItems();
    view.selectVolume(volume("/mnt/B"));
    EXPECT_EQ(view.shownPane(), DetailPane::idle);
    EXPECT_TRUE(freshItems.isNull());
}

TEST_F(ContentViewTest, ToggleRunCancelsWhateverIsSelectedAndRunsOnlyASelectedVolume) {
    ContentView& view = makeWindow();
    view.toggleRun();
    view.volumeStore().setSelectedVolume(std::nullopt);
    view.toggleRun();
    EXPECT_EQ(engine->cancels, 1);
    send(progress::Cancelled{});
    view.toggleRun();
    EXPECT_EQ(engine->runs.size(), 1u);
}

TEST_F(ContentViewTest, ToolbarPicksTheBudgetAndRunsOrCancels) {
    ContentView& view = makeWindow();
    AccentSegmentedPicker& picker = view.budgetPicker();
    RunButton& button = view.runButton();
    ASSERT_EQ(picker.buttons().size(), 2u);
    EXPECT_EQ(picker.buttons()[0]->text(), "Quick");
    EXPECT_EQ(picker.buttons()[1]->text(), "Full");
    EXPECT_EQ(picker.toolTip(), "Benchmark depth — Quick (256 MiB) or Full (16 GiB)");

    picker.buttons()[1]->click();
    EXPECT_EQ(view.model().budgetChoice(), BenchmarkViewModel::BudgetChoice::full);
    EXPECT_TRUE(picker.isEnabled());
    EXPECT_EQ(button.toolTip(), "Run Benchmark");

    button.click();
    EXPECT_THAT(engine->runs, testing::ElementsAre("/mnt/A"));
    EXPECT_FALSE(picker.isEnabled());
    EXPECT_TRUE(button.isRunning());
    EXPECT_EQ(button.toolTip(), "Cancel Benchmark");

    view.volumeStore().setSelectedVolume(std::nullopt);
    ASSERT_TRUE(button.isEnabled());
    button.click();
    EXPECT_EQ(engine->cancels, 1);
    send(progress::Cancelled{});
    EXPECT_FALSE(button.isRunning());
    EXPECT_FALSE(button.isEnabled());
    EXPECT_TRUE(picker.isEnabled());
}

TEST_F(ContentViewTest, HistoryRouteResetsOnlyWhenTheSelectedVolumeChanges) {
    struct Row {
        const char* what;
        std::function<void(FakeVolumeSystem&, ContentView&)> act;
        Kind route;
    };
    const std::vector<Row> rows = {
        {"refresh, nothing changed", [](auto&, auto& v) { v.volumeStore().refresh(); },
         Kind::browser},
        {"another volume's free space changed",
         [](auto& f, auto& v) {
             f.stats("/mnt/B", {4096, 1000, 700});
             v.volumeStore().refresh();
         },
         Kind::browser},
        {"only the selected volume's free space changed",
         [](auto& f, auto& v) {
             f.stats("/mnt/A", {4096, 1000, 499});
             v.volumeStore().refresh();
         },
         Kind::none},
        {"the selected volume was unmounted",
         [](auto& f, auto& v) {
             f.mountTable("33 28 8:49 / /mnt/B rw - ext4 /dev/sdd1 rw\n");
             v.volumeStore().refresh();
         },
         Kind::none},
        {"the selected volume chosen again",
         [](auto&, auto& v) { v.selectVolume(*v.volumeStore().selectedVolume()); }, Kind::none},
        {"the history button", [](auto&, auto& v) { v.toggleHistory(); }, Kind::none},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (const bool fromRun : {false, true}) {
            system.stats("/mnt/A", {4096, 1000, 500});
            system.stats("/mnt/B", {4096, 1000, 800});
            system.mountTable("32 28 8:33 / /mnt/A rw - ext4 /dev/sdc1 rw\n"
                              "33 28 8:49 / /mnt/B rw - ext4 /dev/sdd1 rw\n");
            ContentView& view = makeWindow();
            view.toggleHistory();
            if (fromRun) view.setHistoryRoute(HistoryRoute::showing(ResultBuilder().build()));
            const Kind before = view.historyRoute().kind;
            row.act(system, view);
            EXPECT_EQ(view.historyRoute().kind, row.route == Kind::none ? Kind::none : before);
            EXPECT_EQ(view.shownPane() == DetailPane::idle, view.historyRoute().kind == Kind::none);
        }
    }
}

TEST_F(ContentViewTest, LeftoverAlertCleansUpOnlyWhenAsked) {
    struct Row {
        const char* answer;  // a button's text, or "Escape"
        bool removed;
    };
    for (const Row& row : {Row{"Clean Up", true}, Row{"Ignore", false}, Row{"Escape", false}}) {
        SCOPED_TRACE(row.answer);
        TempFolder volumes;
        leftovers = {volumes.path() / "Archive/.plovermarch-tmp",
                     volumes.path() / "Scratch/.plovermarch-tmp"};
        for (const auto& folder : leftovers) writeTextFile(folder / "benchmark.bin", "x");
        ContentView& view = makeWindow();
        view.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.orphanAlert().box() != nullptr; }));
        QMessageBox& box = *view.orphanAlert().box();
        EXPECT_EQ(box.windowModality(), Qt::WindowModal);
        EXPECT_EQ(box.informativeText().toStdString(),
                  "Plovermarch found 2 leftover temp folders were from an interrupted benchmark "
                  "on: Archive, Scratch.\n\nClean Up removes them to reclaim space.");

        if (std::string(row.answer) == "Escape") {
            QTest::keyClick(&box, Qt::Key_Escape);
        } else {
            for (QAbstractButton* button : box.buttons()) {
                if (button->text() == row.answer) button->click();
            }
        }
        EXPECT_TRUE(view.model().orphans().empty());
        if (row.removed) {
            EXPECT_TRUE(QTest::qWaitFor([&] {
                return !std::filesystem::exists(leftovers[0]) && !std::filesystem::exists(leftovers[1]);
            }));
        } else {
            QCoreApplication::processEvents();
            EXPECT_TRUE(std::filesystem::exists(leftovers[0]));
            EXPECT_TRUE(std::filesystem::exists(leftovers[1]));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.orphanAlert().box() == nullptr; }));
        window.reset();
    }
}

TEST_F(ContentViewTest, LeftoverAlertShowsAFolderNameThatLooksLikeMarkupAsWritten) {
    TempFolder volumes;
    leftovers = {volumes.path() / "<b>Bold & <i>x/.plovermarch-tmp"};
    writeTextFile(leftovers[0] / "benchmark.bin", "x");
    ContentView& view = makeWindow();
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.orphanAlert().box() != nullptr; }));
    QMessageBox& box = *view.orphanAlert().box();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const Painting painting = paintingOf(box);
    EXPECT_TRUE(painting.shows("Plovermarch found 1 leftover temp folder was from an interrupted "
                               "benchmark on: <b>Bold & <i>x."))
        << painting.joined().toStdString();
    EXPECT_TRUE(painting.shows("Clean Up removes it to reclaim space."));
}

// Each run of text the pane paints lies whole inside the widget that paints it and inside the
// pane, and the pane inside the window: nothing is cut off or runs out of sight.
void expectWhollyInView(const ContentView& window, QWidget& pane) {
    const Painting painting = paintingOf(pane);
    for (const PaintedRun& run : painting.texts) {
        SCOPED_TRACE(run.text.toStdString());
        EXPECT_TRUE(run.whole());
        EXPECT_GE(run.bounds.left(), 0);
        EXPECT_LE(run.bounds.right(), pane.width());
    }
    EXPECT_LE(pane.mapTo(&window, QPoint(pane.width(), 0)).x(), window.width());
}

TEST_F(ContentViewTest, ALongNameAndAnUnbreakableWordWrapInsideThePanesOfTheSmallestWindow) {
    const QString name = "Archive of photographs and scans from 2014 to 2024, copied off the old NAS";
    system.label(QString(name).replace(" ", "\\x20").toStdString(), "sdc1");
    ContentView& view = makeWindow();
    view.resize(view.minimumSize());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_EQ(view.width(), ContentView::minimumWidth);
    EXPECT_TRUE(paintingOf(*view.detailWidget()).shows("Ready \u2014 press Run to benchmark " + name + "."));
    expectWhollyInView(view, *view.detailWidget());

    const QString message = "Plovermarch couldn't write to " + QString("Unbreakable").repeated(9) + ".";
    view.toggleRun();
    send(progress::Failed{message.toStdString()});
    ASSERT_TRUE(shows<FailurePane>(view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.detailWidget()->isVisible(); }));
    EXPECT_TRUE(paintingOf(*view.detailWidget()).shows(message));
    expectWhollyInView(view, *view.detailWidget());
}

TEST_F(ContentViewTest, TheToolbarIsFlatAndTheDividerIsOneHairlineThatIsEasyToGrab) {
    ApplicationPalette::apply(Appearance::light);
    const Palette light(Appearance::light);
    // The divider as an earlier version kept it, from a split view with the style's handle.
    QSplitter earlier;
    earlier.addWidget(new QWidget);
    earlier.addWidget(new QWidget);
    earlier.setSizes({260, 840});
    preferences.settings().setValue("MainSplitView", earlier.saveState());
    ContentView& view = makeWindow();
    view.resize(1100, 800);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QImage shown = view.grab().toImage();

    const QRect toolbar = view.toolbar().geometry();
    for (int y = toolbar.top(); y < toolbar.bottom(); ++y) {
        ASSERT_EQ(shown.pixelColor(toolbar.right() - 4, y), light.background()) << "row " << y;
    }

    // Across the divider, between the sidebar's colour and the detail pane's, one line only.
    const auto dividerAt = [&] { return view.splitView().mapTo(&view, QPoint(view.splitView().sizes().front(), 0)).x(); };
    const int divider = dividerAt();
    const int middle = view.splitView().mapTo(&view, view.splitView().rect().center()).y();
    const QColor sidebar = shown.pixelColor(divider - 8, middle);
    const QColor detail = shown.pixelColor(divider + 8, middle);
    int lines = 0;
    for (int x = divider - 8; x <= divider + 8; ++x) {
        const QColor here = shown.pixelColor(x, middle);
        if (here != sidebar && here != detail) ++lines;
    }
    EXPECT_EQ(lines, 1);

    // A press a few pixels either side of the line takes the divider along.
    for (const int side : {-2, 2}) {
        SCOPED_TRACE(side);
        const int before = view.splitView().sizes().front();
        const QPoint at(dividerAt() + side, middle);
        QWidget* grabbed = view.childAt(at);
        ASSERT_NE(qobject_cast<QSplitterHandle*>(grabbed), nullptr);
        const QPoint local = grabbed->mapFrom(&view, at);
        QTest::mousePress(grabbed, Qt::LeftButton, {}, local);
        QTest::mouseMove(grabbed, local + QPoint(30, 0));
        QTest::mouseRelease(grabbed, Qt::LeftButton, {}, local + QPoint(30, 0));
        EXPECT_EQ(view.splitView().sizes().front(), before + 30);
    }
}

TEST_F(ContentViewTest, DividerSurvivesRecreatingTheWindow) {
    ContentView& first = makeWindow();
    first.resize(1100, 800);
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    first.splitView().setSizes({333, 1100 - 333});
    const int moved = first.splitView().sizes().front();
    ASSERT_NE(moved, 260);
    window.reset();

    ContentView& second = makeWindow();
    second.resize(1100, 800);
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    EXPECT_EQ(second.splitView().sizes().front(), moved);
}

TEST_F(ContentViewTest, WindowKeepsItsMinimumSizeAndFollowsTheAccent) {
    ContentView& view = makeWindow();
    EXPECT_EQ(view.minimumSize(), QSize(900, 750));
    const QColor before = ThemeManager::shared().accentColor();
    ThemeManager::shared().setAccentColor(QColor("#3366CC"));
    EXPECT_EQ(view.palette().color(QPalette::Highlight), QColor("#3366CC"));
    ThemeManager::shared().setAccentColor(before);
}

}  // namespace
}  // namespace plovermarch::test
