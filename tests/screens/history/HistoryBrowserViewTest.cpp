/*
 * Drives the history browser as a live widget tree: runs go in as a History keyed by mount path,
 * and labels, badges, rows and symbols are read back out. Clicks travel the other way, through two
 * callbacks that record into a Picks. Tests that click at a point, measure geometry or grab pixels
 * first resize and show the view and wait for exposure, because positions are not settled before
 * layout. Run ages count back from one shared timestamp.
 */
#include <gmock/gmock.h>

#include <QEnterEvent>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <chrono>

#include "screens/history/CapsuleBadge.h"
#include "screens/history/DeviceSection.h"
#include "screens/history/HistoryBrowserView.h"
#include "screens/history/RunRow.h"
#include "screens/shared/OneLineLabel.h"
#include "screens/shared/PlainButton.h"
#include "screens/shared/SymbolLabel.h"
#include "shell/theme/Palette.h"
#include "shell/theme/ThemeManager.h"
#include "support/ResultBuilder.h"

namespace plovermarch {
namespace {

using namespace std::chrono;
using ::testing::ElementsAre;

// Read from the real clock because a row is expected to describe its age ("2 hours ago"). Taking
// it once keeps the gaps between runs at exact hours.
const Timestamp now = system_clock::now();

// A larger hoursAgo means an older run. A mode of nullopt puts the run in the "EARLIER RUNS"
// group, and a readMBps of 0 makes its row show "—" instead of a speed.
BenchmarkResult run(std::string name, std::string mountPath, int hoursAgo,
                    std::optional<std::string> mode = "Quick", double readMBps = 1000) {
    return ResultBuilder()
        .volume(std::move(name), std::move(mountPath))
        .finishedAt(now - hours(hoursAgo))
        .runMode(std::move(mode))
        .withoutSustained()
        .profileMBps("seq1m-r-q8", readMBps)
        .build();
}

VolumeInfo mounted(std::string name, std::string mountPath) {
    VolumeInfo volume;
    volume.mountURL = std::move(mountPath);
    volume.displayName = std::move(name);
    volume.filesystemType = "ext4";
    return volume;
}

// Collects what the view reports. The callbacks hold a reference to it, so each test declares it
// before the view and it is destroyed after it.
struct Picks {
    std::vector<BenchmarkResult> runs;
    int closes = 0;
};

// Picked runs are copied into picks, so they can still be compared once the view is gone.
std::unique_ptr<HistoryBrowserView> browser(const History& history,
                                            std::vector<VolumeInfo> volumes, Picks& picks) {
    return std::make_unique<HistoryBrowserView>(
        history, std::move(volumes), [&picks](const BenchmarkResult& r) { picks.runs.push_back(r); },
        [&picks] { ++picks.closes; });
}

TEST(HistoryBrowserView, EmptyHistoryShowsTheEmptyStateAndDoneStillCloses) {
    Picks picks;
    // Two ways to be empty: no device at all, and a device whose run list is empty. The volume is
    // mounted in both passes, so a connected drive alone does not bring up the list.
    for (const History& history : {History{}, History{{"/media/a", {}}}}) {
        auto view = browser(history, {mounted("A", "/media/a")}, picks);
        ASSERT_NE(view->emptyState(), nullptr);
        EXPECT_EQ(view->deviceList(), nullptr);
        std::vector<QString> texts;
        for (auto* label : view->emptyState()->findChildren<QLabel*>()) texts.push_back(label->text());
        // The match is ordered and exact: the title comes before the explanation, and a third
        // label at any depth below the empty state would fail it.
        EXPECT_THAT(texts, ElementsAre("No runs yet",
                                       "Benchmark a volume and its results will appear here — "
                                       "including drives you later disconnect."));
        QTest::mouseClick(view->doneButton(), Qt::LeftButton);
    }
    // One Picks serves both passes, so one click in each adds up to 2.
    EXPECT_EQ(picks.closes, 2);
    EXPECT_TRUE(picks.runs.empty());
}

TEST(HistoryBrowserView, ListsDevicesWithTheirConnectionAndGroups) {
    std::vector<BenchmarkResult> many;
    // Ages run from 100 to 123 hours, all in the default Quick mode, so they form a single group;
    // all 24 rows are expected, with none held back.
    for (int i = 0; i < 24; ++i) many.push_back(run("Archive", "/media/archive", 100 + i));
    BenchmarkResult networked = run("Share", "/mnt/share", 2);
    networked.durabilityNote = "Flushed without full sync.";
    const History history{
        {"/media/archive", many},
        {"/mnt/share", {networked}},
        {"/media/t7", {run("T7", "/media/t7", 1, "Full"), run("T7", "/media/t7", 3, std::nullopt)}},
    };
    Picks picks;
    // T7 is mounted at /run/media/t7 while its runs were recorded at /media/t7, and it must still
    // count as connected. Archive is left out of the volumes, which makes it the disconnected one.
    auto view = browser(history, {mounted("T7", "/run/media/t7"), mounted("Share", "/mnt/share")},
                        picks);
    ASSERT_EQ(view->emptyState(), nullptr);
    const auto sections = view->sections();
    ASSERT_EQ(sections.size(), 3u);
    const QColor accent = ThemeManager::shared().accentColor();
    const QColor tertiary = Palette::current().textTertiary();

    // Sections follow each device's newest run, not the order written above: T7 at 1 hour, Share
    // at 2, Archive at 100.
    EXPECT_EQ(sections[0]->device().name, "T7");
    EXPECT_EQ(sections[0]->disconnectedBadge(), nullptr);
    EXPECT_EQ(sections[0]->driveSymbol()->name(), "externaldrive");
    EXPECT_EQ(sections[0]->driveSymbol()->color(), accent);
    // The count covers the whole device across its groups: one Full run plus one without a mode.
    EXPECT_EQ(sections[0]->runCount()->text(), "2 runs");
    EXPECT_THAT(sections[0]->groupLabels(), ElementsAre("FULL", "EARLIER RUNS"));

    EXPECT_EQ(sections[1]->driveSymbol()->name(), "externaldrive.connected.to.line.below");
    EXPECT_EQ(sections[1]->runCount()->text(), "1 run");

    ASSERT_NE(sections[2]->disconnectedBadge(), nullptr);
    EXPECT_EQ(sections[2]->disconnectedBadge()->text(), "Disconnected");
    EXPECT_EQ(sections[2]->driveSymbol()->color(), tertiary);
    EXPECT_EQ(sections[2]->runCount()->text(), "24 runs");
    EXPECT_THAT(sections[2]->groupLabels(), ElementsAre("QUICK"));
    EXPECT_EQ(sections[2]->rows().size(), 24u);
}

TEST(HistoryBrowserView, RowsShowSpeedAndTheChangeAgainstTheNextOlderRun) {
    const History history{{"/media/t7",
                           {run("T7", "/media/t7", 2, "Quick", 1534), run("T7", "/media/t7", 3, "Quick", 0),
                            run("T7", "/media/t7", 4, "Quick", 1000),
                            run("T7", "/media/t7", 5, "Quick", 1200)}}};
    Picks picks;
    auto view = browser(history, {}, picks);
    // No volumes were passed in, so this also shows that a disconnected device still lists its
    // rows.
    const auto rows = view->sections().at(0)->rows();
    ASSERT_EQ(rows.size(), 4u);
    std::vector<QString> speeds, badges;
    for (auto* row : rows) {
        speeds.push_back(row->speedText()->text());
        // A missing badge is a null pointer; it is stored as an empty string so that badges stay
        // aligned with the rows.
        badges.push_back(row->badgeText() ? row->badgeText()->text() : "");
        EXPECT_EQ(row->toolTip(), "View this run's verdicts");
    }
    // Speeds switch to GB/s in steps of 1000, so 1534 MB/s reads 1.53. The one badge compares 1000
    // with the older 1200: -200 / 1200 is -16.7%, rounded to -17%.
    EXPECT_THAT(speeds, ElementsAre("1.53 GB/s", "—", "1.00 GB/s", "1.20 GB/s"));
    // A row next to a run without a speed has no badge; the oldest never has one.
    EXPECT_THAT(badges, ElementsAre("", "", "-17%", ""));
    EXPECT_EQ(rows[0]->dateText()->text(), "2 hours ago");
}

TEST(HistoryBrowserView, AClickAnywhereOnARowOpensThatRun) {
    const BenchmarkResult newer = run("T7", "/media/t7", 1);
    const BenchmarkResult older = run("T7", "/media/t7", 5);
    Picks picks;
    auto view = browser({{"/media/t7", {newer, older}}}, {}, picks);
    view->resize(700, 500);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    const auto rows = view->sections().at(0)->rows();
    ASSERT_EQ(rows.size(), 2u);
    // The older run is the target, so a row that always opened the newest run would be caught.
    RunRow* row = rows[1];
    // The corner inside the margins, the space between the texts and the chevron, the chevron.
    for (const QPoint point : {QPoint(2, 2), QPoint(row->width() / 2, row->height() / 2),
                               QPoint(row->width() - 14, row->height() / 2)}) {
        // Points are in the row's own coordinates and derive from its width, which is why the view
        // had to be laid out first.
        QTest::mouseClick(row, Qt::LeftButton, {}, point);
    }
    ASSERT_EQ(picks.runs.size(), 3u);
    for (const auto& picked : picks.runs) EXPECT_EQ(picked, older);
    EXPECT_EQ(picks.closes, 0);
}

TEST(HistoryBrowserView, RowTintsWhileThePointerIsOverIt) {
    RunRow row(run("T7", "/media/t7", 1), std::nullopt, [] {});
    EXPECT_FALSE(row.hovering());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // sendEvent delivers before it returns, so hovering() can be checked at once, without showing
    // the row or running an event loop.
    QCoreApplication::sendEvent(&row, &enter);
    EXPECT_TRUE(row.hovering());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&row, &leave);
    EXPECT_FALSE(row.hovering());
}

// Simulates the pointer entering or leaving. The events can live on the stack because sendEvent,
// unlike postEvent, does not take ownership.
void setHovering(RunRow* row, bool hovering) {
    if (hovering) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(row, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(row, &leave);
    }
}

TEST(HistoryBrowserView, AHoveredFirstOrLastRowKeepsTheCardsRoundedCorners) {
    Picks picks;
    auto view = browser({{"/media/t7", {run("T7", "/media/t7", 1), run("T7", "/media/t7", 5)}}}, {}, picks);
    view->resize(700, 500);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    const auto rows = view->sections().at(0)->rows();
    ASSERT_EQ(rows.size(), 2u);
    QWidget* card = rows[0]->parentWidget();
    // Mapped into the view's coordinates, because the pixels are later read from a grab of the
    // whole view.
    const QRect box(card->mapTo(view.get(), QPoint(0, 0)), card->size());
    struct Case {
        RunRow* row;
        QPoint corner;  // just inside the card's rectangle, outside its rounded corner
    };
    for (const Case& c : {Case{rows[0], box.topLeft() + QPoint(1, 1)}, Case{rows[0], box.topRight() + QPoint(-1, 1)},
                          Case{rows[1], box.bottomLeft() + QPoint(1, -1)},
                          Case{rows[1], box.bottomRight() + QPoint(-1, -1)}}) {
        // Packs the corner into one number for the failure message: x 40, y 120 gives 40120.
        SCOPED_TRACE(c.corner.x() * 1000 + c.corner.y());
        const QPoint middle = c.row->mapTo(view.get(), c.row->rect().center());
        const QImage plain = view->grab().toImage();
        setHovering(c.row, true);
        const QImage hovered = view->grab().toImage();
        // Hover is cleared before the checks so that the next case's plain grab starts untinted.
        setHovering(c.row, false);
        // The middle has to change, or an unchanged corner would prove nothing about the hover
        // tint.
        EXPECT_NE(hovered.pixel(middle), plain.pixel(middle)) << "the row is tinted";
        EXPECT_EQ(hovered.pixel(c.corner), plain.pixel(c.corner)) << "the corner stays the background";
        EXPECT_EQ(QColor(plain.pixel(c.corner)).rgb(), Palette::current().background().rgb());
    }
}

TEST(HistoryBrowserView, AHugeHeadlineIsElidedAndTheRowKeepsItsCountAndChevron) {
    // 1e308 is close to the largest double yet still finite, so its text runs to hundreds of
    // digits.
    BenchmarkResult huge = ResultBuilder().volume("T7", "/media/t7").readCurve({1e308, 1e308}).build();
    huge.readThermal->overallMBps = 1e308;
    huge.finishedAt = now - hours(1);
    Picks picks;
    // The next older run of its group makes a change badge as absurd as the speed.
    auto view = browser({{"/media/t7", {huge, run("T7", "/media/t7", 5, "Quick")}},
                         {"/media/b", {run("B", "/media/b", 2)}}},
                        {}, picks);
    view->resize(700, 500);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    // Measured against the viewport rather than the scrolled content, since content that grew too
    // wide would still contain its own chevron.
    QWidget* viewport = view->deviceList()->viewport();
    const QRect pane = viewport->rect();
    for (DeviceSection* section : view->sections()) {
        SCOPED_TRACE(section->device().name);
        const QRect count(section->runCount()->mapTo(viewport, QPoint(0, 0)), section->runCount()->size());
        EXPECT_TRUE(pane.contains(count)) << "the run count stays in the pane";
        for (RunRow* row : section->rows()) {
            const QRect chevron(row->chevron()->mapTo(viewport, QPoint(0, 0)), row->chevron()->size());
            EXPECT_TRUE(pane.contains(chevron)) << "the chevron stays in the pane";
            EXPECT_LE(row->speedText()->width(), row->width());
        }
    }
    RunRow* hugeRow = view->sections().at(0)->rows().at(0);
    EXPECT_GT(hugeRow->speedText()->text().size(), 300);
    ASSERT_NE(hugeRow->badgeText(), nullptr);
    for (const OneLineLabel* text : {hugeRow->speedText(), hugeRow->badgeText()}) {
        // More than three characters means neither label was squeezed down to little more than its
        // ellipsis.
        EXPECT_GT(text->shownText().size(), 3) << "both keep a share of the row";
        EXPECT_TRUE(text->shownText().endsWith(QStringLiteral("…")));
    }
}

}  // namespace
}  // namespace plovermarch
