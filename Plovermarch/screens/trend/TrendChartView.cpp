/*
 * Builds the whole column once, in the constructor, from the runs it is given. The series
 * functions decide what can be charted, and each series is moved into its own chart widget. Later
 * changes of appearance go through refresh, which recolours the background and the labels made
 * here, while the charts handle their own colours.
 */
#include "screens/trend/TrendChartView.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "data/NumberText.h"
#include "screens/shared/TextStyle.h"
#include "screens/trend/TrendLineChart.h"
#include "screens/trend/TrendSeries.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"

namespace plovermarch {

namespace {
constexpr int columnInset = 20;
constexpr int columnSpacing = 18;
constexpr int sectionLabelExtraSpace = 4;
}  // namespace

QString trendHeaderText(std::size_t runCount) {
    return QString::fromStdString(formatInteger(static_cast<std::int64_t>(runCount))) +
           QStringLiteral(" comparable runs · trend over time");
}

TrendChartView::TrendChartView(std::vector<BenchmarkResult> comparableRuns, QWidget* parent)
    : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Has no parent yet; setWidget below hands it to the scroll area, which then owns it with the
    // labels and charts inside.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(columnInset, columnInset, columnInset, columnInset);
    column->setSpacing(columnSpacing);

    header_ = plainLabel(false, content);
    header_->setFont(Fonts::system(11));
    // Counts the runs before any are dropped: five runs of which two have no usable speed still
    // read as 5.
    header_->setText(trendHeaderText(comparableRuns.size()));
    column->addWidget(header_);
    if (auto headline = headlineSeries(comparableRuns)) {
        headlineChart_ = new TrendLineChart(std::move(*headline), TrendLineChart::headlineHeight, content);
        column->addWidget(headlineChart_);
    }
    std::vector<TrendSeries> workflows = workflowSeries(comparableRuns);
    if (!workflows.empty()) {
        sectionLabel_ = plainLabel(false, content);
        sectionLabel_->setFont(tracked(Fonts::system(10, QFont::Bold), 0.6));
        sectionLabel_->setText(QStringLiteral("BY WORKFLOW"));
        sectionLabel_->setContentsMargins(0, sectionLabelExtraSpace, 0, 0);
        column->addWidget(sectionLabel_);
    }
    for (auto& series : workflows) {
        workflowCharts_.push_back(new TrendLineChart(std::move(series), TrendLineChart::workflowHeight, content));
        column->addWidget(workflowCharts_.back());
    }
    // Takes up spare height, so a short column stays at the top instead of spreading out.
    column->addStretch(1);
    setWidget(content);
    // Has to follow setWidget, because refresh reads widget() and header_.
    refresh();
}

void TrendChartView::refresh() {
    const Palette palette = Palette::current();
    QPalette background = viewport()->palette();
    background.setColor(QPalette::Window, palette.background());
    viewport()->setPalette(background);
    viewport()->setAutoFillBackground(true);
    // QScrollArea::setWidget turns this fill on. Off again, the content lets the viewport's
    // background show through.
    widget()->setAutoFillBackground(false);
    setTextColor(header_, palette.textTertiary());
    // The label is null when there are no workflow series.
    if (sectionLabel_) setTextColor(sectionLabel_, palette.textTertiary());
}

void TrendChartView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    QScrollArea::changeEvent(event);
}

}  // namespace plovermarch
