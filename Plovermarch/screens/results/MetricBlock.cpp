/*
 * Stacks the cited metric over one of two bodies, chosen once in the constructor: a single value
 * label, or a row of stat columns. The helpers that make the columns and hairlines also record
 * them in the member vectors. At the end of construction and on a palette change, refresh() walks
 * the recorded labels to colour them, while the hairlines read the palette whenever they paint.
 */
#include "screens/results/MetricBlock.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "screens/shared/OneLineLabel.h"
#include "screens/shared/TextStyle.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"

namespace plovermarch {

namespace {

// A hairline 1 wide and 28 high.
class StatSeparator : public QWidget {
public:
    // A bare QWidget has no size hint, so the fixed size is what keeps the layout from stretching
    // or squeezing the line.
    explicit StatSeparator(QWidget* parent) : QWidget(parent) { setFixedSize(1, 28); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Palette::current().hairline());
    }
};

}  // namespace

MetricBlock::MetricBlock(const WorkflowVerdict& verdict, QWidget* parent)
    : QWidget(parent), citedMetric_(plainLabel(true, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The label holds the capitals themselves, so text read back from it differs from the
    // verdict's spelling.
    citedMetric_->setText(QString::fromStdString(verdict.citedMetric).toUpper());
    citedMetric_->setFont(tracked(Fonts::system(10, QFont::Medium), 0.7));
    column->addWidget(citedMetric_);
    if (verdict.metricStats.empty()) {
        measuredValue_ = plainLabel(true, this);
        measuredValue_->setText(QString::fromStdString(verdict.measuredValue));
        measuredValue_->setFont(Fonts::system(16, QFont::DemiBold));
        column->addWidget(measuredValue_);
    } else {
        auto* stats = new QHBoxLayout;
        stats->setSpacing(0);
        for (const MetricStat& stat : verdict.metricStats) {
            // statColumn() appends to statValues_, so the list is empty only before the first
            // column. Three stats therefore get two separators, with none at either edge.
            if (!statValues_.empty()) {
                stats->addSpacing(14);
                stats->addWidget(separator(), 0, Qt::AlignTop);
                stats->addSpacing(14);
            }
            // Only the columns stretch. With three stats in a width of 360, the gaps take 2 × (14
            // + 1 + 14) = 58 and leave 302 for the columns.
            stats->addWidget(statColumn(stat), 1, Qt::AlignTop);
        }
        column->addLayout(stats);
    }
    refresh();
}

QWidget* MetricBlock::statColumn(const MetricStat& stat) {
    auto* widget = new QWidget(this);
    auto* lines = new QVBoxLayout(widget);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(1);
    auto* value = new OneLineLabel(Qt::ElideRight, 0.7, widget);
    value->setText(QString::fromStdString(stat.value));
    value->setFont(Fonts::monospacedDigits(19, QFont::DemiBold));
    auto* caption = new OneLineLabel(Qt::ElideRight, 0.75, widget);
    caption->setText(QString::fromStdString(stat.caption).toUpper());
    caption->setFont(tracked(Fonts::system(pixels(9.5), QFont::Medium), 0.5));
    lines->addWidget(value);
    lines->addWidget(caption);
    // The vectors grow in call order, which makes statValues() follow the order of the verdict's
    // stats.
    statValues_.push_back(value);
    statCaptions_.push_back(caption);
    return widget;
}

QWidget* MetricBlock::separator() {
    separators_.push_back(new StatSeparator(this));
    return separators_.back();
}

void MetricBlock::refresh() {
    const Palette palette = Palette::current();
    setTextColor(citedMetric_, palette.textTertiary());
    // Null when the verdict has stats. Without stats both vectors are empty and the loops below do
    // nothing.
    if (measuredValue_) setTextColor(measuredValue_, palette.textPrimary());
    for (auto* value : statValues_) value->setColor(palette.textPrimary());
    for (auto* caption : statCaptions_) caption->setColor(palette.textTertiary());
}

void MetricBlock::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    QWidget::changeEvent(event);
}

}  // namespace plovermarch
