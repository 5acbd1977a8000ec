/*
 * Builds the whole page once from its own copy of the run and afterwards changes only colours. The
 * constructor puts the column from makeColumn() into a backdrop widget, and makeColumn() creates
 * the sections top to bottom, leaving the two cards to their own builders. refresh() then applies
 * the palette and the accent, and runs again when either changes. It uses the content widget, the
 * write chart and the read note, so it can run only once these exist.
 */
#include "screens/details/ResultsDashboard.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "screens/details/CardHeader.h"
#include "screens/details/DashboardContent.h"
#include "screens/details/DashboardHeader.h"
#include "screens/details/HealthBadgeView.h"
#include "screens/details/InterfaceBannerView.h"
#include "screens/details/MetricTileView.h"
#include "screens/details/SectionCard.h"
#include "screens/details/TileGrid.h"
#include "screens/details/WarningBox.h"
#include "screens/details/WarningColors.h"
#include "screens/shared/TextStyle.h"
#include "shell/chart/CliffChart.h"
#include "shell/controls/ParagraphLabel.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {

namespace {

constexpr double chartCornerRadius = 8;
const char* const noWriteData = "No sustained write data.";
const char* const noReadData = "No sustained read data.";
const char* const healthExplanation =
    "Plovermarch infers health from how the drive sustains a long read \u2014 it never queries SMART, "
    "so the result is identical on internal, USB and network volumes (no admin rights required).";

// Keeps a missing text apart from an empty one on its way to the card header.
std::optional<QString> textOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    // The qualified name matters: this overload hides the shared textOf here, and a plain call
    // would turn the string back into an optional and recurse without end.
    return plovermarch::textOf(*text);
}

// A missing pass becomes an empty list, so a chart is built either way and refresh() needs no
// check for it.
std::vector<SegmentSample> segmentsOf(const std::optional<SustainedResult>& pass) {
    return pass ? pass->segments : std::vector<SegmentSample>{};
}

std::optional<CurveAnalysis> analysisOf(const std::optional<SustainedResult>& pass) {
    if (!pass) return std::nullopt;
    return pass->analysis;
}

// The scrolling content. Under its children it paints the halo of the latency headline tile,
// which stands outside the tile's box, where the tile itself cannot draw.
class HaloBackdrop : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The search goes through all levels, since the tiles sit inside the grid inside the column,
    // and mapTo() brings each position into this widget's coordinates. A parent paints before its
    // children, so the halo ends up behind the tile. MetricTileView needs its Q_OBJECT for
    // findChildren() to tell it from other widgets.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (const MetricTileView* tile : findChildren<MetricTileView*>()) {
            if (!tile->hasHalo() || !tile->isVisible()) continue;
            MetricTileView::paintHalo(painter, QRectF(QRect(tile->mapTo(this, QPoint(0, 0)), tile->size())));
        }
    }
};

}  // namespace

ResultsDashboard::ResultsDashboard(BenchmarkResult result, QWidget* parent)
    : QScrollArea(parent), result_(std::move(result)) {
    setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so with the horizontal bar off a narrow window
    // lays the column out anew instead of scrolling sideways.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new HaloBackdrop;
    auto* centring = new QHBoxLayout(content);
    centring->setContentsMargins(24, 20, 24, 20);
    centring->setSpacing(0);
    // The column takes the width up to its cap; what is left goes to both sides alike.
    centring->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    centring->addWidget(makeColumn());
    centring->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    // The scroll area takes ownership here. The layout is already in place, as setWidget() needs,
    // and refresh() below relies on widget() being set.
    setWidget(content);
    connect(&ThemeManager::shared(), &ThemeManager::accentColorChanged, this, [this] { refresh(); });
    refresh();
}

QWidget* ResultsDashboard::makeColumn() {
    column_ = new QWidget;
    column_->setMaximumWidth(maximumColumnWidth);
    column_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* stack = new QVBoxLayout(column_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    header_ = new DashboardHeader(plovermarch::textOf(result_.volumeName), plovermarch::textOf(result_.fsType));
    stack->addWidget(header_);
    stack->addSpacing(4);
    banner_ = new InterfaceBannerView(plovermarch::textOf(bannerLabel(result_)),
                                      plovermarch::textOf(bannerSubline(result_)));
    stack->addWidget(banner_);
    // Each warning gets its own box directly under the banner; a run without warnings leaves no
    // gap, as the spacing that follows is added in any case.
    for (const DashboardWarning& warning : dashboardWarnings(result_)) {
        warnings_.push_back(new WarningBox(warning.kind, plovermarch::textOf(warning.text)));
        stack->addWidget(warnings_.back());
    }
    stack->addSpacing(6);
    tiles_ = new TileGrid(tileSpecs(result_));
    stack->addWidget(tiles_);
    stack->addSpacing(12);
    writeCard_ = makeWriteCard();
    stack->addWidget(writeCard_);
    readCard_ = makeReadCard();
    stack->addWidget(readCard_);
    stack->addStretch(1);
    return column_;
}

// Sets font and text only; the colour comes from refresh(), which knows the palette.
ParagraphLabel* ResultsDashboard::note(const QString& text, int pixelSize, double extraLeading) {
    ParagraphLabel* label = wrappingText(extraLeading);
    label->setFont(Fonts::system(pixelSize));
    label->setText(text);
    return label;
}

SectionCard* ResultsDashboard::makeWriteCard() {
    const auto& pass = result_.writeCliff;
    writeChart_ = new CliffChart(segmentsOf(pass), analysisOf(pass), ThemeManager::shared().accentColor());
    writeChart_->setCornerRadius(chartCornerRadius);
    std::vector<QWidget*> children{
        new CardHeader(QStringLiteral("Sustained Write \u2014 SLC Cliff"), textOf(sustainedWriteSubtitle(result_))),
        writeChart_};
    // Three outcomes: no pass gives the no-data line, a pass with a cliff sentence gives that
    // sentence, and a pass without one leaves writeNote_ null, so the card ends with the chart.
    if (!pass) {
        writeNote_ = note(QString::fromUtf8(noWriteData), 12);
    } else if (const auto sentence = cliffSentence(pass->analysis)) {
        writeNote_ = note(plovermarch::textOf(*sentence), pixels(12.5));
    }
    if (writeNote_) children.push_back(writeNote_);
    return new SectionCard(children);
}

SectionCard* ResultsDashboard::makeReadCard() {
    const auto& pass = result_.readThermal;
    readChart_ = new CliffChart(segmentsOf(pass), analysisOf(pass), Palette::blue());
    readChart_->setCornerRadius(chartCornerRadius);
    std::vector<QWidget*> children{
        new CardHeader(QStringLiteral("Sustained Read \u2014 Thermal"), textOf(sustainedReadSubtitle(result_))),
        readChart_};
    // The inferred health decides between badge with explanation and the no-data line. Both
    // branches set readNote_, which is why refresh() uses it without a null check.
    if (result_.inferredHealth) {
        healthBadge_ = new HealthBadgeView(*result_.inferredHealth);
        children.push_back(healthBadge_);
        readNote_ = note(QString::fromUtf8(healthExplanation), 11, 1);
    } else {
        readNote_ = note(QString::fromUtf8(noReadData), 12);
    }
    children.push_back(readNote_);
    return new SectionCard(children);
}

void ResultsDashboard::refresh() {
    const Palette palette = Palette::current();
    // The viewport and the content each fill their own background, so both need the colour. It is
    // set on these two and not on the dashboard itself, whose own PaletteChange would call
    // refresh() again.
    for (QWidget* area : {static_cast<QWidget*>(viewport()), widget()}) {
        QPalette background = area->palette();
        background.setColor(QPalette::Window, palette.background());
        area->setPalette(background);
        area->setAutoFillBackground(true);
    }
    // The backdrop paints the halo in the accent, and a new accent need not change any palette, so
    // the repaint is asked for here.
    widget()->update();
    // The write curve alone follows the accent; the read curve keeps the blue it was built with.
    writeChart_->setContent(segmentsOf(result_.writeCliff), analysisOf(result_.writeCliff),
                            ThemeManager::shared().accentColor());
    if (writeNote_) {
        // With a pass the note is a cliff sentence and takes the warning colour; the no-data line
        // stays muted.
        setTextColor(writeNote_, result_.writeCliff ? warningTextColor(palette, warningOrange()) : palette.textTertiary());
    }
    setTextColor(readNote_, palette.textTertiary());
}

void ResultsDashboard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    QScrollArea::changeEvent(event);
}

}  // namespace plovermarch
