/*
 * Checks the share card both as a rendered image and as a widget tree. Image tests compare sizes
 * and sample pixels, so they depend on differences between renderings instead of a stored picture.
 * Widget tests find rows and the title by object name, which makes those names part of what the
 * card must keep. Grades are set by hand, so the number of rows does not depend on how the grader
 * judges the sample run.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "screens/share/ShareCardView.h"
#include "screens/shared/OneLineLabel.h"
#include "shell/theme/ApplicationPalette.h"
#include "support/ResultBuilder.h"

namespace plovermarch {
namespace {

// The first verdicts, as many as asked for, become marginal and the rest unknown, and unknown ones
// get no row. A count above the list's size grades them all.
std::vector<WorkflowVerdict> withGradedRows(const BenchmarkResult& run, std::size_t graded) {
    std::vector<WorkflowVerdict> verdicts = WorkflowVerdict::verdicts(run);
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
        verdicts[i].suitability = i < graded ? Suitability::marginal : Suitability::unknown;
    }
    return verdicts;
}

BenchmarkResult namedRun(const std::string& name) { return ResultBuilder().volume(name, "/media/x").build(); }

// Searches all descendants, so the rows may sit at any depth, but no other widget may have a name
// with this prefix.
int rowCount(const ShareCardView& card) {
    int rows = 0;
    for (const QWidget* child : card.findChildren<QWidget*>()) {
        if (child->objectName().startsWith("verdict-")) ++rows;
    }
    return rows;
}

TEST(ShareCardImage, IsSixHundredPixelsWidePerScaleAndDarkInTheLightAppearance) {
    // Set to light on purpose: the dark corners below then show that the card does not follow the
    // application's palette.
    ApplicationPalette::apply(Appearance::light);
    const BenchmarkResult run = ResultBuilder().build();
    const auto verdicts = WorkflowVerdict::verdicts(run);
    const QImage one = renderShareCard(run, verdicts, 1.0);
    const QImage two = renderShareCard(run, verdicts, 2.0);
    EXPECT_EQ(one.width(), 600);
    EXPECT_EQ(two.width(), 1200);
    EXPECT_EQ(two.height(), 2 * one.height());
    EXPECT_EQ(one.pixelColor(0, 0), QColor("#1A1A1A"));
    EXPECT_EQ(two.pixelColor(two.width() - 1, two.height() - 1), QColor("#1A1A1A"));
    // The volume name is drawn in light text somewhere in the header.
    bool lightText = false;
    for (int x = 28; x < 300 && !lightText; ++x) {
        // The background has a lightness of 26, so a value above 200 can only come from something
        // drawn over it. Both loops stop at the first hit.
        for (int y = 40; y < 100 && !lightText; ++y) lightText = one.pixelColor(x, y).lightness() > 200;
    }
    EXPECT_TRUE(lightText);
}

TEST(ShareCardImage, GrowsWithItsRowsAndLeavesNoGapWithoutRates) {
    const BenchmarkResult run = ResultBuilder().build();
    const int one = renderShareCard(run, withGradedRows(run, 1), 1.0).height();
    const int six = renderShareCard(run, withGradedRows(run, 6), 1.0).height();
    const int none = renderShareCard(run, withGradedRows(run, 0), 1.0).height();
    // Five more rows must add over 30 px each: 16 of padding, with the text and the divider making
    // up the rest.
    EXPECT_GT(six, one + 5 * 30);  // each row is 8 + text + 8 high, plus a divider
    EXPECT_LT(none, one);

    BenchmarkResult rateless = run;
    // A read rate can come from the sustained pass or from the profile, so both have to go before
    // the card has no rate pair to show.
    rateless.readThermal.reset();
    std::erase_if(rateless.profiles, [](const AggregatedProfile& p) { return p.id == "seq1m-r-q8"; });
    // The verdicts still come from the full run, which keeps the rows equal and leaves the rates
    // as the difference.
    const int withoutRates = renderShareCard(rateless, withGradedRows(run, 1), 1.0).height();
    EXPECT_LT(withoutRates, one - 40);
    // With the 20 px gap taken off, the bounds leave between 20 and 60 px for the rates block
    // itself.
    EXPECT_GT(withoutRates, one - 80) << "the rates and one 20 px gap go, nothing else";
}

TEST(ShareCardView, ListsOneRowPerGradedVerdictUnderItsId) {
    const BenchmarkResult run = ResultBuilder().build();
    EXPECT_EQ(rowCount(ShareCardView(run, withGradedRows(run, 6))), 6);
    EXPECT_EQ(rowCount(ShareCardView(run, withGradedRows(run, 0))), 0);
    const ShareCardView card(run, withGradedRows(run, 1));
    EXPECT_NE(card.findChild<QWidget*>("verdict-dev"), nullptr);
}

TEST(ShareCardView, ALongVolumeNameStaysOnOneLineAndIsCut) {
    const auto titleOf = [](const BenchmarkResult& run) {
        ShareCardView card(run, {});
        // Lays the card out first, because the label can only cut its text once it has a width.
        card.adjustSize();
        const auto* title = card.findChild<OneLineLabel*>("volume-name");
        // A missing label gives empty strings, so the comparisons fail instead of a null pointer
        // being read. The strings are copied out because the card ends with this function.
        return title ? std::make_pair(title->text(), title->shownText()) : std::make_pair(QString(), QString());
    };
    const auto [plain, plainShown] = titleOf(namedRun("T7"));
    EXPECT_EQ(plain, "T7");
    EXPECT_EQ(plainShown, "T7");
    const std::string longName = "Backup " + std::string(60, 'W');
    const auto [whole, shown] = titleOf(namedRun(longName));
    // The label keeps the whole name as its text; just the drawn version is shortened.
    EXPECT_EQ(whole.toStdString(), longName);
    EXPECT_TRUE(shown.startsWith("Backup W")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
}

TEST(ShareImageScale, IsTheScreensOrTwoWithoutAScreen) {
    EXPECT_EQ(shareImageScale(nullptr), 2.0);
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    // Holds on a screen with a device pixel ratio of 1, as the offscreen platform gives.
    EXPECT_EQ(shareImageScale(QGuiApplication::primaryScreen()), 1.0);
}

}  // namespace
}  // namespace plovermarch
