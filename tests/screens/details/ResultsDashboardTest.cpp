/*
 * Shows the dashboard and its parts as real widgets and checks their texts, geometry, colours and
 * painted pixels. Most tests build a result, put it in a Shown, which waits until the window is
 * exposed, and then read the child widgets through the view's accessors. Where a look has no
 * accessor, the widget is grabbed or rendered to an image and single pixels are compared. The
 * accent colour and the appearance are shared by the whole process, so a test that changes one
 * sets it back before it ends.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QTest>
#include <cmath>

#include "screens/details/CardHeader.h"
#include "screens/details/DashboardHeader.h"
#include "screens/details/HealthBadgeView.h"
#include "screens/details/InterfaceBannerView.h"
#include "screens/details/MetricTileView.h"
#include "screens/details/ResultsDashboard.h"
#include "screens/details/SectionCard.h"
#include "screens/details/TileGrid.h"
#include "screens/details/WarningBox.h"
#include "screens/results/ResultsView.h"
#include "screens/shared/OneLineLabel.h"
#include "screens/shared/SymbolLabel.h"
#include "shell/chart/CliffChart.h"
#include "shell/controls/ParagraphLabel.h"
#include "shell/theme/ApplicationPalette.h"
#include "shell/theme/Color.h"
#include "shell/theme/ThemeManager.h"
#include "support/ResultBuilder.h"

namespace plovermarch {
namespace {

using ::testing::ElementsAre;

// The dashboard shown at a size, laid out.
struct Shown {
    // The size is set before the window is shown, and the wait lets layout and the first paint
    // happen before a test reads positions. The check is an EXPECT because an ASSERT cannot be
    // used in a constructor; on a timeout the test records a failure and goes on.
    explicit Shown(BenchmarkResult result, QSize size = QSize(640, 900)) : view(std::move(result)) {
        view.resize(size);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    ResultsDashboard view;
};

std::vector<QString> warningTexts(const ResultsDashboard& view) {
    std::vector<QString> texts;
    for (const WarningBox* box : view.warnings()) texts.push_back(box->text()->text());
    return texts;
}

// A run with a complete cliff: segment 7 and a drop of 0.456, which the sentence shows as 45%. It
// needs the write pass that the builder's default result holds.
BenchmarkResult cliffRun() {
    BenchmarkResult result = ResultBuilder().build();
    CurveAnalysis& analysis = result.writeCliff->analysis;
    analysis.cliffDetected = true;
    analysis.cliffIndex = 7;
    analysis.cliffDropFraction = 0.456;
    return result;
}

TEST(ResultsDashboard, ShowsTheRunsBannerWarningsAndTilesAsTheRulesSay) {
    InterfaceSpeedSnapshot trained{"usb", "USB 3.2 Gen 2", 5, 10, true};
    const BenchmarkResult result =
        ResultBuilder().interfaceSpeed(trained).durabilityNote("Flushed with fdatasync.").cacheContaminationWarning(true).build();
    Shown shown(result);
    EXPECT_EQ(shown.view.banner()->label()->text(), "USB 3.2 Gen 2");
    // The rules have their own tests, so expected values here come from the same functions the
    // view should use. This test checks only that they reach the widgets.
    EXPECT_EQ(shown.view.banner()->subline()->text().toStdString(), bannerSubline(result));
    std::vector<QString> expected;
    for (const auto& warning : dashboardWarnings(result)) expected.push_back(QString::fromStdString(warning.text));
    EXPECT_EQ(warningTexts(shown.view), expected);
    // The durability note is second, between the trained-down and the cache warning, and is the
    // only one of the three that informs rather than warns.
    EXPECT_EQ(shown.view.warnings()[1]->kind(), WarningKind::info);
    ASSERT_EQ(shown.view.tileGrid()->tiles().size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(shown.view.tileGrid()->tiles()[i]->tileSpec(), tileSpecs(result)[i]);
    EXPECT_EQ(shown.view.header()->capsule()->text(), "EXFAT");
}

// The WCAG contrast ratio of two opaque colours.
double contrast(const QColor& a, const QColor& b) {
    // Undoes the sRGB transfer curve for each channel, with its straight piece near black, before
    // weighting red, green and blue; weighting the raw values would give a wrong ratio.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
    // give 1, and white on black gives 1.05 / 0.05 = 21.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ResultsDashboard, WriteCardShowsTheCliffSentenceInOrange) {
    Shown shown(cliffRun());
    // An ASSERT, because the next lines read through the pointer.
    ASSERT_NE(shown.view.writeNote(), nullptr);
    EXPECT_EQ(shown.view.writeNote()->text(),
              "Cliff at segment 7 (\u221245%) \u2014 sustained write collapses past the SLC cache.");
    // The orange reads on the dark card; on the light one it takes a dark amber.
    EXPECT_GE(contrast(shown.view.writeNote()->palette().color(QPalette::WindowText), Palette::current().surface()), 4.5);
    EXPECT_FALSE(shown.view.writeChart()->showsPlaceholder());
    ASSERT_NE(shown.view.healthBadge(), nullptr);
    EXPECT_TRUE(shown.view.readNote()->text().startsWith("Plovermarch infers health"));

    // A write pass without a cliff leaves the note out altogether, unlike a missing pass, which
    // has a note saying there is no data.
    Shown flat(ResultBuilder().build());
    EXPECT_EQ(flat.view.writeNote(), nullptr);
}

TEST(ResultsDashboard, MissingPassesShowThePlaceholdersAndNoDataLines) {
    Shown none(ResultBuilder().interfaceSpeed(std::nullopt).withoutSustained().build());
    EXPECT_EQ(none.view.banner()->label()->text(), "Unknown interface");
    EXPECT_TRUE(none.view.warnings().empty());
    EXPECT_TRUE(none.view.writeChart()->showsPlaceholder());
    EXPECT_TRUE(none.view.readChart()->showsPlaceholder());
    EXPECT_EQ(none.view.writeNote()->text(), "No sustained write data.");
    EXPECT_EQ(none.view.readNote()->text(), "No sustained read data.");
    EXPECT_EQ(none.view.healthBadge(), nullptr);

    // The health decides the read card's text, not the read pass.
    BenchmarkResult healthOnly = ResultBuilder().build();
    // Health without a read pass: the chart falls back to its placeholder while the badge stays.
    healthOnly.readThermal.reset();
    Shown shown(healthOnly);
    EXPECT_TRUE(shown.view.readChart()->showsPlaceholder());
    EXPECT_NE(shown.view.healthBadge(), nullptr);
    BenchmarkResult readOnly = ResultBuilder().build();
    // The reverse case: the curve is drawn, yet the note says there is no data, because only the
    // health is missing.
    readOnly.inferredHealth.reset();
    Shown withoutHealth(readOnly);
    EXPECT_FALSE(withoutHealth.view.readChart()->showsPlaceholder());
    EXPECT_EQ(withoutHealth.view.readNote()->text(), "No sustained read data.");
}

TEST(ResultsDashboard, ColumnIsCappedAndCentredAndANarrowPaneGivesOneTileColumn) {
    Shown wide(ResultBuilder().build(), QSize(1400, 900));
    const QWidget* column = wide.view.column();
    EXPECT_EQ(column->width(), ResultsDashboard::maximumColumnWidth);
    const QWidget* viewport = wide.view.viewport();
    const int left = column->mapTo(viewport, QPoint(0, 0)).x();
    // One pixel of tolerance covers an odd remainder, which cannot be split evenly between the two
    // sides.
    EXPECT_NEAR(left, (viewport->width() - ResultsDashboard::maximumColumnWidth) / 2, 1);

    Shown narrow(ResultBuilder().build(), QSize(360, 900));
    const auto& tiles = narrow.view.tileGrid()->tiles();
    for (std::size_t i = 1; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i]->x(), tiles[0]->x());
        EXPECT_GT(tiles[i]->y(), tiles[i - 1]->y());
    }
    // n tiles of 190 and the 10 between them fit from n × 190 + (n − 1) × 10 up.
    for (const auto& [width, columns] : {std::pair{389, 1}, {390, 2}, {589, 2}, {590, 3}, {789, 3}, {790, 4}}) {
        // The pairs sit on both sides of a step: two tiles need 2 × 190 + 10 = 390, so 389 gives
        // one column. Three need 590 and four need 790 in the same way.
        EXPECT_EQ(TileGrid::columnCount(width), columns) << width;
    }
}

TEST(ResultsDashboard, TilesReachTheEdgesOfTheColumnLikeTheBannerAndTheCards) {
    TileGrid grid(tileSpecs(ResultBuilder().build()));
    // A grid on its own, at the smallest width for three columns, leaves no spare room that could
    // hide an inset at either edge.
    grid.resize(590, grid.heightForWidth(590));
    grid.show();
    const auto& tiles = grid.tiles();
    ASSERT_EQ(tiles.size(), 7u);
    EXPECT_EQ(tiles[0]->x(), 0);
    // QRect::right() is left + width − 1, so the last pixel of a 590 wide grid is 589.
    EXPECT_EQ(tiles[2]->geometry().right(), 589) << "three tiles fit in 590";
    EXPECT_EQ(tiles[3]->x(), 0);

    Shown shown(ResultBuilder().build(), QSize(1400, 900));
    const QWidget* column = shown.view.column();
    // Tiles, banner and cards have different parents, so their positions are compared only after
    // mapping them to the column.
    const auto leftOf = [&](const QWidget* widget) { return widget->mapTo(column, QPoint(0, 0)).x(); };
    const MetricTileView* fourth = shown.view.tileGrid()->tiles()[3];
    EXPECT_NEAR(leftOf(shown.view.tileGrid()->tiles()[0]), leftOf(shown.view.banner()), 1);
    // At this window size the first row has four tiles, so the fourth one ends the row and has to
    // meet the right edge of the card.
    EXPECT_NEAR(leftOf(fourth) + fourth->width(), leftOf(shown.view.writeCard()) + shown.view.writeCard()->width(), 1);
}

TEST(ResultsDashboard, TheLatencyHeadlinesHaloStandsOutsideItsTile) {
    Shown shown(ResultBuilder().build(), QSize(1400, 900));
    // Widget positions are used as image positions below, which holds at a device pixel ratio of
    // 1.
    const QImage image = shown.view.grab().toImage();
    const QColor background = Palette::current().background();
    for (const MetricTileView* tile : shown.view.tileGrid()->tiles()) {
        const QPoint topLeft = tile->mapTo(&shown.view, QPoint(0, 0));
        // Two pixels left of the tile's box, half way down.
        const QColor beside = image.pixelColor(topLeft + QPoint(-2, tile->height() / 2));
        // Compares two yes-or-no answers, so it works both ways: a tile with a halo must tint the
        // pixel beside it, and one without must leave it plain. The headline tile opens the second
        // row at the grid's left edge, so its halo falls outside the grid and would be lost if it
        // were clipped there.
        EXPECT_EQ(beside.rgb() != background.rgb(), tile->hasHalo()) << tile->tileSpec().id;
    }
}

TEST(ResultsDashboard, TilesStayWithinTheirWidthsAndRowsKeepTenApart) {
    Shown shown(ResultBuilder().build(), QSize(1400, 900));
    const auto& tiles = shown.view.tileGrid()->tiles();
    for (const MetricTileView* tile : tiles) {
        EXPECT_LE(tile->width(), TileGrid::maximumTileWidth);
        EXPECT_GE(tile->width(), TileGrid::minimumTileWidth);
    }
    // Four columns fit in 980: the fifth tile opens the second row.
    EXPECT_EQ(tiles[4]->x(), tiles[0]->x());
    // y plus height is the first row below the tile, so the difference is exactly the gap. The
    // horizontal check next to it works the same way.
    EXPECT_EQ(tiles[4]->y() - (tiles[0]->y() + tiles[0]->height()), TileGrid::spacing);
    EXPECT_EQ(tiles[1]->x() - (tiles[0]->x() + tiles[0]->width()), TileGrid::spacing);
}

// The rightmost column between rows top and bottom (inside a 2-pixel frame) that is not the
// background.
int inkRight(QWidget& view, double top, double bottom) {
    // Shown first, so that the widget has its final layout when it is grabbed.
    view.show();
    const QImage image = view.grab().toImage();
    // The sample is taken just inside the frame at the top of the band, so that spot has to be
    // free of text.
    const QRgb background = image.pixel(3, static_cast<int>(top));
    // Going from right to left, the first differing pixel ends the search. Two columns on either
    // side are left out, or the frame itself would count as ink.
    for (int x = image.width() - 3; x >= 2; --x) {
        for (int y = static_cast<int>(top); y < static_cast<int>(bottom); ++y) {
            if (image.pixel(x, y) != background) return x;
        }
    }
    // The band holds nothing but background.
    return -1;
}

TEST(ResultsDashboard, FiguresAndSublinesAreSetInAMonospacedFace) {
    // Narrow and wide letters take the same room only in a monospaced face.
    const QString narrow = "iiiiiiii";
    const QString wide = "MMMMMMMM";
    // Both widgets of a pair get the same fixed width and differ only in the letters under test,
    // so a shift of the rightmost ink comes from the typeface.
    const auto tile = [](const QString& value, const QString& sub) {
        auto view = std::make_unique<MetricTileView>(
            TileSpec{"t", "Seq Read", value.toStdString(), sub.toStdString(), "MB/s", false});
        view->resize(260, view->sizeHint().height());
        return view;
    };
    const auto banner = [](const QString& subline) {
        auto view = std::make_unique<InterfaceBannerView>("USB", subline);
        view->resize(500, view->sizeHint().height());
        return view;
    };
    const auto header = [](const QString& subtitle) {
        auto view = std::make_unique<CardHeader>("Sustained Read", subtitle);
        view->resize(500, view->sizeHint().height());
        return view;
    };
    struct Band {
        const char* what;
        std::unique_ptr<QWidget> narrow, wide;
        double top, bottom;  // as fractions of the height
    };
    // The fractions cut out the strip where the tested line sits: for a height of 100, 0.3 to 0.65
    // covers rows 30 to 64. The card header is searched over its full height, as its title is the
    // same in both widgets.
    Band bands[] = {
        {"tile value and its unit", tile(narrow, "1"), tile(wide, "1"), 0.3, 0.65},
        {"tile sub-value", tile("1", narrow), tile("1", wide), 0.7, 0.9},
        {"banner subline", banner(narrow), banner(wide), 0.5, 0.85},
        {"card subtitle", header(narrow), header(wide), 0, 1},
    };
    for (Band& band : bands) {
        const double height = band.narrow->height();
        // Up to the glyphs' own side bearings; a proportional face is tens of pixels apart.
        EXPECT_NEAR(inkRight(*band.narrow, band.top * height, band.bottom * height),
                    inkRight(*band.wide, band.top * height, band.bottom * height), 2)
            << band.what;
    }
}

TEST(ResultsDashboard, TheSustainedChartsAreClippedToRoundedCorners) {
    // Without sustained passes both charts paint their placeholder, whose plain fill makes the
    // clipped shape easy to test.
    Shown shown(ResultBuilder().withoutSustained().build());
    for (const CliffChart* chart : {shown.view.writeChart(), shown.view.readChart()}) {
        QImage image(chart->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // render() is not const while the view hands out const pointers. The image starts
        // transparent, so what the chart does not paint keeps alpha 0.
        const_cast<CliffChart*>(chart)->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // The placeholder's fill reaches the top edge but not the corner's outside.
        EXPECT_EQ(QColor(image.pixel(image.width() / 2, 0)).rgb(), Palette::current().surface().rgb());
        for (const QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
                                    QPoint(image.width() - 1, image.height() - 1)}) {
            // Exactly 0 is asked for: even a partly covered corner pixel would have some alpha.
            EXPECT_EQ(qAlpha(image.pixel(corner)), 0);
        }
    }
}

TEST(ResultsDashboard, AnEmptyTileListLeavesTheCardsInPlace) {
    BenchmarkResult result = ResultBuilder().build();
    result.profiles.clear();
    Shown shown(result);
    EXPECT_TRUE(shown.view.tileGrid()->tiles().empty());
    // An empty grid must take no height, or it would leave a blank strip above the cards.
    EXPECT_EQ(shown.view.tileGrid()->height(), 0);
    EXPECT_TRUE(shown.view.writeCard()->isVisible());
    EXPECT_TRUE(shown.view.readCard()->isVisible());
}

TEST(ResultsDashboard, ALongNameIsCutInTheMiddleAndTheCapsuleStaysBesideIt) {
    // The name is far too long for a 500 pixel window, and its distinct ending shows which part of
    // it survives.
    Shown shown(ResultBuilder().volume(std::string(80, 'N') + " end", "/media/n", "apfs").build(), QSize(500, 900));
    const DashboardHeader* header = shown.view.header();
    const QString shownName = header->name()->shownText();
    EXPECT_TRUE(shownName.contains(QChar(0x2026)));
    // A cut at the end would have lost these letters. The full name is kept apart from the shown
    // text, which is why shownText() is read.
    EXPECT_TRUE(shownName.endsWith("end"));
    EXPECT_LE(header->capsule()->geometry().right(), header->width());
    EXPECT_EQ(header->capsule()->text(), "APFS");
}

TEST(ResultsDashboard, AccentChangeRecoloursTheLatencyHeadlineOnly) {
    Shown shown(ResultBuilder().build());
    // Kept so that the accent can be put back; the theme manager is shared with the tests that
    // follow.
    const QColor before = ThemeManager::shared().accentColor();
    const QColor accent = Color::fromHex("#3366FF");
    ThemeManager::shared().setAccentColor(accent);
    const auto& tiles = shown.view.tileGrid()->tiles();
    for (const MetricTileView* tile : tiles) {
        const bool headline = tile->tileSpec().id == "qd1-read-latency";
        // Equality with the headline flag checks both that the headline took the accent and that
        // no other tile did.
        EXPECT_EQ(tile->valueColor() == accent, headline) << tile->tileSpec().id;
        EXPECT_EQ(tile->borderColor() == accent, headline) << tile->tileSpec().id;
    }
    // The write curve takes the new accent; the read curve stays blue.
    auto* writeChart = const_cast<CliffChart*>(shown.view.writeChart());
    auto* readChart = const_cast<CliffChart*>(shown.view.readChart());
    // The charts offer no colour to read here, so they are grabbed under the new accent and again
    // under the old one. The write images must differ and the read images must match, which needs
    // both first grabs to come before the accent is set back.
    const QImage writeWithNew = writeChart->grab().toImage();
    const QImage readWithNew = readChart->grab().toImage();
    ThemeManager::shared().setAccentColor(before);
    EXPECT_NE(writeChart->grab().toImage(), writeWithNew);
    EXPECT_EQ(readChart->grab().toImage(), readWithNew);
    ThemeManager::shared().setAccentColor(accent);
    // The capsule paints in the accent it reads at once.
    const QImage capsule = const_cast<FileSystemCapsule*>(shown.view.header()->capsule())->grab().toImage();
    const QColor corner = capsule.pixelColor(capsule.width() / 2, 1);
    // Only the balance of the channels is checked, not an exact colour: the accent #3366FF has far
    // more blue (255) than red (51), so a tint of it stays bluer than it is red.
    EXPECT_GT(corner.blue(), corner.red());
    ThemeManager::shared().setAccentColor(before);
}

TEST(ResultsDashboard, TheCliffSentenceIsOrangeOnTheDarkCard) {
    Shown shown(cliffRun());
    // Reads the palette anew on every call, so the waits below see the change once it arrives.
    const auto colour = [&] { return shown.view.writeNote()->palette().color(QPalette::WindowText); };
    const QColor light = colour();
    ApplicationPalette::apply(Appearance::dark);
    // qWaitFor runs the event loop until the condition holds and gives false at its timeout, so a
    // colour that never changes fails the test instead of hanging it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return colour() == Color::fromHex("#FF9F0A"); }));
    // Going back checks the return path and also leaves the light appearance in place for later
    // tests.
    ApplicationPalette::apply(Appearance::light);
    EXPECT_TRUE(QTest::qWaitFor([&] { return colour() == light; }));
}

TEST(ResultsDashboard, FollowsTheAppliedAppearance) {
    // The durability note is the only warning in this run, so it is at index 0, and the absent
    // passes give the read card its no-data note.
    Shown shown(ResultBuilder().durabilityNote("Flushed with fdatasync.").withoutSustained().build());
    const auto noteColour = [&] { return shown.view.readNote()->palette().color(QPalette::WindowText); };
    const auto infoColour = [&] { return shown.view.warnings()[0]->text()->palette().color(QPalette::WindowText); };
    EXPECT_EQ(noteColour(), Palette(Appearance::light).textTertiary());
    // The application delivers its palette change through the event loop.
    ApplicationPalette::apply(Appearance::dark);
    EXPECT_TRUE(QTest::qWaitFor([&] { return noteColour() == Palette(Appearance::dark).textTertiary(); }));
    // No second wait: once the note has changed, the warning's text is expected to have followed
    // in the same palette change.
    EXPECT_EQ(infoColour(), Palette(Appearance::dark).textSecondary());
    ApplicationPalette::apply(Appearance::light);
    EXPECT_TRUE(QTest::qWaitFor([&] { return infoColour() == Palette(Appearance::light).textSecondary(); }));
}

TEST(WarningBox, LongTextWrapsAndTheBoxGrows) {
    const QString longText = QString("Some writes could only be made durable with a plain flush. ").repeated(6);
    WarningBox one(WarningKind::warn, "Short.");
    WarningBox many(WarningKind::warn, longText);
    one.resize(400, one.heightForWidth(400));
    many.resize(400, many.heightForWidth(400));
    // The margin of 30 pixels asks for real extra lines, not a small difference in padding.
    EXPECT_GT(many.height(), one.height() + 30);
    // The symbol stays level with the first line of text; centred in the box, it would move down
    // as the box grows.
    EXPECT_EQ(many.symbol()->y(), one.symbol()->y());
    EXPECT_EQ(many.text()->text(), longText);
}

TEST(HealthBadgeView, EachSignalColoursTitleAndBadge) {
    for (const auto signal : {InferredHealthSignal::healthy, InferredHealthSignal::thermalStaircase,
                              InferredHealthSignal::stalling, InferredHealthSignal::inconclusive}) {
        SustainedReadHealth health;
        health.signal = signal;
        health.summary = "One sentence.";
        HealthBadgeView badge(health);
        const QColor colour = Color::fromHex(healthBadgeColorHex(signal));
        EXPECT_EQ(badge.badgeColor(), colour);
        // fromUtf8 gets only a pointer, so the label's text has to end with a null character.
        EXPECT_EQ(badge.title()->text(),
                  QStringLiteral("Health (inferred) \u2014 ") + QString::fromUtf8(healthLabel(signal).data()));
        EXPECT_EQ(badge.title()->palette().color(QPalette::WindowText), colour);
        EXPECT_EQ(badge.summary()->text(), "One sentence.");
    }
}

TEST(ResultsView, DetailsTabShowsTheDashboard) {
    ResultsView view(ResultBuilder().build(), {});
    view.setTab(ResultsTab::details);
    // The cast gives null both for another kind of page and for no page at all, so one check
    // covers the two.
    EXPECT_NE(dynamic_cast<ResultsDashboard*>(view.page()), nullptr);
}

}  // namespace
}  // namespace plovermarch
