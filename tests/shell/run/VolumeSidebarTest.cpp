/*
 * Tests the sidebar against a VolumeStore whose sources are empty, so each test decides which
 * volumes exist. Changes to the store flow into the rows, while clicks flow out through two
 * callbacks that the fixture records. The sidebar never selects a volume itself: a click only
 * reports it, and the selection moves when the store is told. Rows are checked through their
 * labels, their fill bar and their painting.
 */
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "data/VolumeStore.h"
#include "shell/controls/FillBar.h"
#include "shell/run/HistoryFooterButton.h"
#include "shell/run/VolumeRow.h"
#include "shell/run/VolumeSidebar.h"
#include "shell/theme/Palette.h"
#include "support/PaintedText.h"
#include "support/TestVolume.h"

namespace plovermarch {
namespace {

class VolumeSidebarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sidebar's clock is replaced before any dates are set, so "yesterday" is counted from
        // the fixture's now.
        sidebar.setClock([this] { return now; });
        sidebar.resize(260, 600);
        sidebar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sidebar));
    }

    // Looked up afresh on each call, so it reflects the rows after the latest change to the store.
    QList<VolumeRow*> rows() const { return sidebar.findChildren<VolumeRow*>(); }

    // A store over an empty mount table, filled by the test.
    QTemporaryDir proc;
    // An empty temporary folder and paths that do not exist stand in for the system's sources,
    // which keeps the machine's real disks out of the list.
    VolumeStore store{VolumeEnumerator(VolumeSources{proc.path().toStdString(), "/nonexistent",
                                                     "/nonexistent", nullptr})};
    Timestamp now = Timestamp{} + std::chrono::hours(24 * 20000);
    int historyPresses = 0;
    std::vector<std::string> chosen;
    // Declared last, so it is destroyed first: it refers to the store, and its callbacks write to
    // the counters above.
    VolumeSidebar sidebar{store, [this] { ++historyPresses; },
                          [this](const VolumeInfo& v) { chosen.push_back(v.mountURL); }};
};

TEST_F(VolumeSidebarTest, AnEmptyStoreSaysSoAndOffersOnlyTheHistoryButton) {
    EXPECT_TRUE(store.volumes().empty());
    EXPECT_TRUE(sidebar.findChild<QLabel*>("noVolumes")->isVisible());
    EXPECT_TRUE(rows().empty());
    QTest::mouseClick(sidebar.findChild<HistoryFooterButton*>(), Qt::LeftButton);
    EXPECT_EQ(historyPresses, 1);
}

// A volume whose statvfs has not answered shows its name but no capacity bar and no free
// space, rather than a figure of zero it never read.
TEST_F(VolumeSidebarTest, AVolumeWhoseSpaceIsNotKnownShowsNone) {
    auto share = testVolume("/mnt/share", "Share");
    // The sizes from testVolume stay in place; the flag alone must suppress them.
    share.spaceKnown = false;
    store.setVolumes({share});
    ASSERT_EQ(rows().size(), 1);
    const test::Painting painting = test::paintingOf(*rows()[0]);
    EXPECT_TRUE(painting.shows("Share"));
    EXPECT_FALSE(painting.shows("free of")) << painting.joined().toStdString();
    // The bar still exists as a child of the row but is hidden.
    EXPECT_FALSE(rows()[0]->findChild<FillBar*>()->isVisible());
}

TEST_F(VolumeSidebarTest, RowsFollowTheStoreAndReportClicksWithoutSelecting) {
    // Root is about half full; Stick has no free space, which gives the "0 GB free" line and a bar
    // fraction of exactly 1.
    const auto root = testVolume("/", "Root", 500'107'862'016, 245'107'195'904);
    const auto stick = testVolume("/media/stick", "Stick", 64'000'000'000, 0);
    store.setVolumes({root, stick});
    store.setSelectedVolume(stick);
    // 26 hours is one full day and two hours, which reads as "Measured yesterday". Stick has no
    // entry, so it gets no measured line.
    sidebar.setMeasuredDates({{"/", now - std::chrono::hours(26)}});

    ASSERT_EQ(rows().size(), 2);
    EXPECT_FALSE(sidebar.findChild<QLabel*>("noVolumes")->isVisible());
    EXPECT_FALSE(rows()[0]->isSelected());
    EXPECT_TRUE(rows()[1]->isSelected());
    // Skips hidden and empty labels, so a line that is not shown makes the list shorter.
    // isVisibleTo judges a label relative to its row.
    auto labelTexts = [](const VolumeRow* row) {
        QStringList texts;
        for (const QLabel* label : row->findChildren<QLabel*>()) {
            if (label->isVisibleTo(row) && !label->text().isEmpty()) texts << label->text();
        }
        return texts;
    };
    EXPECT_EQ(labelTexts(rows()[0]), QStringList({"245.11 GB free of 500.11 GB", "Measured yesterday"}));
    EXPECT_EQ(labelTexts(rows()[1]), QStringList({"0 GB free of 64 GB"}));
    // The names are painted, not labels.
    for (const auto& [row, name] : {std::pair{rows()[0], "Root"}, std::pair{rows()[1], "Stick"}}) {
        const test::Painting painting = test::paintingOf(*row);
        ASSERT_NE(painting.find(name), nullptr) << painting.joined().toStdString();
        EXPECT_EQ(painting.find(name)->color, Palette::current().textPrimary());
    }
    EXPECT_DOUBLE_EQ(rows()[1]->findChild<FillBar*>()->fraction(), 1);

    // Stick is selected when Root is clicked: the callback receives "/", yet the store still names
    // Stick.
    QTest::mouseClick(rows()[0], Qt::LeftButton);
    EXPECT_EQ(chosen, std::vector<std::string>{"/"});
    EXPECT_EQ(store.selectedVolume()->mountURL, "/media/stick");  // the main window decides

    store.setSelectedVolume(root);
    EXPECT_TRUE(rows()[0]->isSelected());
    EXPECT_FALSE(rows()[1]->isSelected());
}

TEST_F(VolumeSidebarTest, HistoryButtonTakesTheActiveLookAndKeepsReporting) {
    auto* footer = sidebar.findChild<HistoryFooterButton*>();
    EXPECT_EQ(footer->toolTip(), "Browse every disk you've benchmarked \u2014 including disconnected ones");
    sidebar.setHistoryActive(true);
    EXPECT_TRUE(footer->isActive());
    // Two presses while active both count, so the button does not swallow clicks or act as a
    // toggle.
    QTest::mouseClick(footer, Qt::LeftButton);
    QTest::mouseClick(footer, Qt::LeftButton);
    EXPECT_EQ(historyPresses, 2);
}

}  // namespace
}  // namespace plovermarch
