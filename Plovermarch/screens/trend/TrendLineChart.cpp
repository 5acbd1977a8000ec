/*
 * Shows one series as a card and rebuilds its chart description whenever something visible
 * changes. The series is fixed at construction; pointer movement goes from the chart view's hover
 * handler through indexAt to setSelected, and a new selection, accent, palette or locale ends in
 * refresh. That calls the static chart function, which derives the axes, marks and readout from
 * its arguments alone, and passes the result to the view. The fit and the direction are worked out
 * from the same values, so the dashed line and the badge agree.
 */
#include "screens/trend/TrendLineChart.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

#include "data/NumberText.h"
#include "screens/shared/HistoryModel.h"
#include "screens/shared/SymbolLabel.h"
#include "screens/shared/TextStyle.h"
#include "screens/trend/ChartDateText.h"
#include "shell/chart/ChartView.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {

namespace {

constexpr int cardInset = 14;
constexpr int cardSpacing = 8;
constexpr double cardRadius = 12;
constexpr double pointSymbolSize = 28;
constexpr double fitLineWidth = 1.2;
const QMarginsF readoutInsets(8, 5, 8, 5);
constexpr double readoutLineGap = 1;
constexpr double readoutRadius = 6;

// Keeps the order of the points, since linearFit takes each value's place in the list as its x.
std::vector<double> valuesOf(const TrendSeries& series) {
    std::vector<double> values;
    values.reserve(series.points.size());
    for (const auto& p : series.points) values.push_back(p.value);
    return values;
}

// Uses the same positions 0, 1, 2… as linearFit, so the fitted line can be drawn on this axis
// unchanged. Runs are evenly spaced however much time lies between them.
std::vector<ChartPoint> indexedPoints(const TrendSeries& series) {
    std::vector<ChartPoint> points;
    points.reserve(series.points.size());
    for (std::size_t i = 0; i < series.points.size(); ++i) {
        points.push_back({static_cast<double>(i), series.points[i].value});
    }
    return points;
}

QFont titleFont() { return Fonts::system(13, QFont::DemiBold); }
QFont captionFont() { return Fonts::system(pixels(10.5)); }
QFont badgeFont() { return Fonts::system(pixels(10.5), QFont::DemiBold); }
// Digits of equal width keep the value from shifting as the readout moves from run to run.
QFont readoutValueFont() { return Fonts::monospacedDigits(11, QFont::DemiBold); }
QFont readoutDateFont() { return Fonts::system(pixels(9.5)); }
QFont axisFont() { return Fonts::system(10); }

ChartAxis axis(const Palette& palette) {
    ChartAxis axis;
    axis.gridColor = Palette::withOpacity(palette.hairline(), 0.5);
    axis.tickColor = Qt::transparent;
    axis.labelColor = palette.textTertiary();
    axis.labelFont = axisFont();
    return axis;
}

// Depends on the fonts and not on the text, so one number serves both the readout box and the band
// that chart reserves for it. A change to the box's layout must be made here as well.
double readoutHeight() {
    return QFontMetricsF(readoutValueFont()).height() + readoutLineGap + QFontMetricsF(readoutDateFont()).height() +
           readoutInsets.top() + readoutInsets.bottom();
}

// The small box above the selected run: its value and when it ran, on the raised surface.
ChartAnnotation readout(const std::pair<std::string, std::string>& lines, const Palette& palette) {
    const QString value = QString::fromStdString(lines.first);
    const QString date = QString::fromStdString(lines.second);
    const QFontMetricsF valueMetrics(readoutValueFont());
    const QFontMetricsF dateMetrics(readoutDateFont());
    ChartAnnotation annotation;
    annotation.position = ChartAnnotation::Position::top;
    annotation.alignment = ChartAnnotation::Alignment::center;
    annotation.keepInsidePlot = true;
    // As wide as the longer line plus the insets: lines of 50 and 80 give 80 + 8 + 8 = 96.
    annotation.customSize = {std::max(valueMetrics.horizontalAdvance(value), dateMetrics.horizontalAdvance(date)) +
                                 readoutInsets.left() + readoutInsets.right(),
                             readoutHeight()};
    const QColor background = palette.surfaceRaised();
    const QColor valueColor = palette.textPrimary();
    const QColor dateColor = palette.textTertiary();
    // Captures by value, because the drawing runs after this function has returned and its locals
    // and arguments are gone.
    annotation.drawCustom = [=](QPainter& painter, const QRectF& box) {
        painter.save();
        QPainterPath shape;
        shape.addRoundedRect(box, readoutRadius, readoutRadius);
        painter.fillPath(shape, background);
        const QRectF content = box.marginsRemoved(readoutInsets);
        painter.setFont(readoutValueFont());
        painter.setPen(valueColor);
        painter.drawText(QRectF(content.topLeft(), QSizeF(content.width(), valueMetrics.height())),
                         Qt::AlignLeft | Qt::AlignVCenter, value);
        painter.setFont(readoutDateFont());
        painter.setPen(dateColor);
        // The date starts one value line and the gap below the top of the content, matching the
        // sum in readoutHeight.
        painter.drawText(QRectF(content.left(), content.top() + valueMetrics.height() + readoutLineGap,
                                content.width(), dateMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, date);
        painter.restore();
    };
    return annotation;
}

}  // namespace

std::optional<LinearFit> TrendLineChart::fit(const TrendSeries& series) { return linearFit(valuesOf(series)); }

TrendDirection TrendLineChart::direction(const TrendSeries& series) {
    return seriesDirection(valuesOf(series), series.lowerIsBetter);
}

// The palette matters just for stable, whose grey follows the appearance; the green and red come
// from static functions. Any value that is neither improving nor degrading ends as stable.
DirectionBadgeStyle TrendLineChart::badgeStyle(TrendDirection direction, const Palette& palette) {
    switch (direction) {
        case TrendDirection::improving:
            return {"Improving", "arrow.up.right", Palette::green()};
        case TrendDirection::degrading:
            return {"Degrading", "arrow.down.right", Palette::red()};
        case TrendDirection::stable:
            break;
    }
    return {"Stable", "arrow.right", palette.textTertiary()};
}

std::vector<ChartPoint> TrendLineChart::regressionPoints(const TrendSeries& series) {
    const auto line = fit(series);
    if (!line) return {};
    // The subtraction cannot wrap, because a fit needs at least three points. With slope 10,
    // intercept 100 and three points, the ends are (0, 100) and (2, 120).
    const double last = static_cast<double>(series.points.size() - 1);
    return {{0, line->intercept}, {last, line->slope * last + line->intercept}};
}

// Compares just the two ends, which covers the whole series as long as the points are ordered by
// date.
bool TrendLineChart::spansSeveralDays(const TrendSeries& series) {
    return !series.points.empty() && !sameLocalDay(series.points.front().date, series.points.back().date);
}

std::vector<int> TrendLineChart::xAxisValues(std::size_t pointCount) {
    const int n = static_cast<int>(pointCount);
    std::vector<int> values;
    // Short series get every index. This also keeps the step below from being 0, as it would be
    // for three points (2 / 3), which would make the loop endless, and keeps back() away from an
    // empty list.
    if (n < 5) {
        for (int i = 0; i < n; ++i) values.push_back(i);
        return values;
    }
    // Eight points give step 7 / 3 = 2 and the values 0, 2, 4, 6, to which the last index 7 is
    // added. Ten points give step 3 and 0, 3, 6, 9, which already ends on the last index.
    const int step = (n - 1) / 3;
    for (int value = 0; value <= n - 1; value += step) values.push_back(value);
    if (values.back() != n - 1) values.push_back(n - 1);
    return values;
}

std::optional<std::string> TrendLineChart::axisDateLabel(const TrendSeries& series, int index,
                                                         const QLocale& locale) {
    if (index < 0 || static_cast<std::size_t>(index) >= series.points.size()) return std::nullopt;
    const Timestamp date = series.points[static_cast<std::size_t>(index)].date;
    // The choice is made for the whole series, so one axis does not mix dates with times.
    return spansSeveralDays(series) ? monthDayText(date, locale) : timeOfDayText(date, locale);
}

std::string TrendLineChart::formatValue(TrendSeries::Unit unit, double value) {
    if (unit == TrendSeries::Unit::throughputMBps) return formatSpeed(value);
    // So 3.5 reads "3.50" and 42 reads "42".
    return formatFixed(value, value < 10 ? 2 : 0);
}

std::pair<std::string, std::string> TrendLineChart::readoutLines(const TrendSeries& series, const TrendPoint& point,
                                                                 const QLocale& locale) {
    return {formatValue(series.unit, point.value), monthDayTimeText(point.date, locale)};
}

std::optional<int> TrendLineChart::indexAt(std::optional<double> x) {
    if (!x) return std::nullopt;
    // Limits the 64-bit result to the range of int before narrowing it. The index may still lie
    // outside the points; chart checks for that.
    return static_cast<int>(std::clamp<std::int64_t>(roundHalfAwayFromZero(*x), INT32_MIN, INT32_MAX));
}

Chart TrendLineChart::chart(const TrendSeries& series, std::optional<int> selected, const Palette& palette,
                            const QColor& accent, const QLocale& locale) {
    Chart chart;
    // Set whether or not a run is selected, so the plot does not change height when the readout
    // comes and goes.
    chart.reservedSpaceAbove = readoutHeight();
    const std::size_t n = series.points.size();
    chart.x = axis(palette);
    // At least 1 wide: a single point would otherwise give the empty range 0 to 0, and no points 0
    // to −1.
    chart.x.domain = ChartDomain{0, std::max(1.0, static_cast<double>(n) - 1)};
    std::vector<double> marks;
    for (int value : xAxisValues(n)) marks.push_back(value);
    chart.x.values = marks;
    // Holds copies of the series and the locale, because the chart is handed on and its label
    // function can be called after the references passed in here have ended.
    chart.x.label = [series, locale](double value) -> std::optional<QString> {
        const auto index = static_cast<int>(value);
        // A value between two runs, such as 1.5, belongs to no run and gets no label.
        if (index != value) return std::nullopt;
        const auto text = axisDateLabel(series, index, locale);
        return text ? std::optional(QString::fromStdString(*text)) : std::nullopt;
    };
    chart.y = axis(palette);
    chart.y.edge = ChartAxis::Edge::leading;
    // The line uses the plot's height even when every value is far from zero.
    chart.y.automaticDomainIncludesZero = false;

    const std::vector<ChartPoint> points = indexedPoints(series);
    chart.marks.push_back(ChartLineMark{points, accent, 2, {}});
    chart.marks.push_back(ChartPointMark{points, accent, pointSymbolSize});
    // Two points give a line but no fit, so the dashed line is left out, as is the badge.
    if (auto ends = regressionPoints(series); !ends.empty()) {
        const QColor color = badgeStyle(direction(series), palette).color;
        chart.marks.push_back(ChartLineMark{std::move(ends), color, fitLineWidth, {4, 3}});
    }
    // The negative test comes first, as a cast of −1 to an unsigned type would give a huge number.
    // An index left over from outside the points is ignored here and not corrected in selected_.
    if (selected && *selected >= 0 && static_cast<std::size_t>(*selected) < n) {
        const TrendPoint& point = series.points[static_cast<std::size_t>(*selected)];
        chart.marks.push_back(ChartRuleMark{ChartRuleMark::Orientation::vertical, static_cast<double>(*selected),
                                            palette.hairline(), 1, {},
                                            readout(readoutLines(series, point, locale), palette)});
    }
    return chart;
}

TrendLineChart::TrendLineChart(TrendSeries series, int chartHeight, QWidget* parent)
    : QWidget(parent), series_(std::move(series)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(cardInset, cardInset, cardInset, cardInset);
    column->setSpacing(cardSpacing);
    column->addLayout(makeHeader());
    chartView_ = new ChartView(this);
    chartView_->setFixedHeight(chartHeight);
    // Without a pointer position indexAt gives none, which clears the selection and with it the
    // readout.
    chartView_->setHoverHandler([this](std::optional<double> x) { setSelected(indexAt(x)); });
    column->addWidget(chartView_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The accent colour has its own signal, separate from the palette events in changeEvent.
    // Passing this as the context ends the connection when the card is destroyed.
    connect(&ThemeManager::shared(), &ThemeManager::accentColorChanged, this, [this] { refresh(); });
    // Comes last, because refresh uses the labels and the chart view without checking them for
    // null.
    refresh();
}

QLayout* TrendLineChart::makeHeader() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = plainLabel(false, this);
    title_->setFont(titleFont());
    title_->setText(textOf(series_.title));
    caption_ = plainLabel(false, this);
    caption_->setFont(captionFont());
    caption_->setText(textOf(series_.caption));
    texts->addWidget(title_);
    texts->addWidget(caption_);
    row->addLayout(texts, 1);
    // Without a fit both badge pointers stay null, which refresh relies on. The row is complete at
    // this point, so it can be returned as it is.
    if (!fit(series_)) return row;
    // Just the symbol and the text are used from this style; refresh sets the colour.
    const DirectionBadgeStyle style = badgeStyle(direction(series_), Palette::current());
    auto* badge = new QHBoxLayout;
    badge->setSpacing(3);
    // On the title's first baseline.
    badge->setContentsMargins(0, QFontMetrics(titleFont()).ascent() - QFontMetrics(badgeFont()).ascent(), 0, 0);
    badgeSymbol_ = new SymbolLabel(style.symbol, 9, QSize(9, QFontMetrics(badgeFont()).height()), this);
    badgeLabel_ = plainLabel(false, this);
    badgeLabel_->setFont(badgeFont());
    badgeLabel_->setText(textOf(style.label));
    badge->addWidget(badgeSymbol_, 0, Qt::AlignTop);
    badge->addWidget(badgeLabel_, 0, Qt::AlignTop);
    row->addLayout(badge);
    row->setAlignment(badge, Qt::AlignTop);
    return row;
}

void TrendLineChart::setSelected(std::optional<int> index) {
    // The pointer reports many positions over one run. Stopping here avoids rebuilding the chart
    // for each of them.
    if (index == selected_) return;
    selected_ = index;
    refresh();
}

void TrendLineChart::refresh() {
    const Palette palette = Palette::current();
    setTextColor(title_, palette.textPrimary());
    setTextColor(caption_, palette.textTertiary());
    // Symbol and label are made together, so testing one covers both. Their text needs no update,
    // since the series does not change after construction.
    if (badgeLabel_) {
        const QColor color = badgeStyle(direction(series_), palette).color;
        setTextColor(badgeLabel_, color);
        badgeSymbol_->setColor(color);
    }
    chartView_->setChart(chart(series_, selected_, palette, ThemeManager::shared().accentColor(), locale()));
    // The card's surface and border are painted in paintEvent from the current palette, so they
    // need a repaint of their own.
    update();
}

void TrendLineChart::paintEvent(QPaintEvent*) {
    const Palette palette = Palette::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // A 1-pixel pen is centred on its path. Moving the path in by half a pixel keeps the border
    // inside the widget: at width 300 it runs from 0.5 to 299.5 and covers 0 to 300.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cardRadius, cardRadius);
    painter.fillPath(card, palette.surface());
    painter.setPen(QPen(palette.hairline(), 1));
    painter.drawPath(card);
}

void TrendLineChart::changeEvent(QEvent* event) {
    // A new locale changes the date labels and the readout, which are made again with the chart.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LocaleChange) refresh();
    QWidget::changeEvent(event);
}

}  // namespace plovermarch
