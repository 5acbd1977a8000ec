/*
 * Puts a back bar above the results screen of one past run. The constructor narrows the drive's
 * runs with earlierRuns() and hands the run and that list to ResultsView, which also supplies the
 * toolbar items. refresh() recolours just the bar's button and volume name, on a palette change or
 * a new accent colour.
 */
#include "screens/history/HistoryRunDetail.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "screens/history/HairlineBar.h"
#include "screens/results/ResultsView.h"
#include "screens/shared/HistoryModel.h"
#include "screens/shared/OneLineLabel.h"
#include "screens/shared/PlainButton.h"
#include "screens/shared/TextStyle.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {

HistoryRunDetail::HistoryRunDetail(BenchmarkResult run, std::vector<BenchmarkResult> deviceRuns,
                                   std::function<void()> onBack, QWidget* parent)
    : QWidget(parent) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(makeBackBar(run));
    // The order matters: makeBackBar() and earlierRuns() both read run, and the next line moves it
    // away. Built after the move, the volume name or the list of earlier runs could come from an
    // emptied record.
    std::vector<BenchmarkResult> history = earlierRuns(run, deviceRuns);
    results_ = new ResultsView(std::move(run), std::move(history), this);
    stack->addWidget(results_, 1);
    // back_ exists only once makeBackBar() has run, so the connection comes after it.
    connect(back_, &PlainButton::clicked, this, [onBack = std::move(onBack)] { onBack(); });
    connect(&ThemeManager::shared(), &ThemeManager::accentColorChanged, this, [this] { refresh(); });
    refresh();
}

QWidget* HistoryRunDetail::makeBackBar(const BenchmarkResult& run) {
    auto* bar = new HairlineBar(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(8);
    back_ = new PlainButton(bar);
    back_->setText(QStringLiteral("History"));
    back_->setFont(Fonts::system(13));
    back_->setSymbol("chevron.left", 12, PlainButton::SymbolSide::leading, 4);
    // Cutting in the middle keeps both ends of a long volume name, which helps to tell names with
    // a common beginning apart.
    volumeName_ = new OneLineLabel(Qt::ElideMiddle, 1.0, bar);
    volumeName_->setText(textOf(run.volumeName));
    volumeName_->setFont(Fonts::system(13, QFont::Medium));
    row->addWidget(back_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(volumeName_, 0, Qt::AlignVCenter);
    return bar;
}

// results_ is set in the constructor and not replaced, so this needs no null check.
QWidget* HistoryRunDetail::toolbarItems() { return results_->toolbarItems(); }

void HistoryRunDetail::refresh() {
    back_->setColor(ThemeManager::shared().accentColor());
    volumeName_->setColor(Palette::current().textSecondary());
}

void HistoryRunDetail::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    QWidget::changeEvent(event);
}

void HistoryRunDetail::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Palette::current().background());
}

}  // namespace plovermarch
