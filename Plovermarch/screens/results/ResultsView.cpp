/*
 * Shows one page at a time and builds it anew from result_ and history_ when the tab changes. The
 * picker's choice and the link in the verdict cards both end in showTab(), which brings tab_, the
 * picker and the page into step and then announces the change. The toolbar group is made once, in
 * the constructor.
 */
#include "screens/results/ResultsView.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "screens/details/ResultsDashboard.h"
#include "screens/results/ComparableRuns.h"
#include "screens/results/DurabilityBanner.h"
#include "screens/results/VerdictCardsView.h"
#include "screens/results/WorkflowTrend.h"
#include "screens/share/ResultsShareControl.h"
#include "screens/shared/TextStyle.h"
#include "screens/trend/TrendChartView.h"
#include "shell/controls/AccentSegmentedPicker.h"
#include "shell/theme/Palette.h"
#include "verdicts/WorkflowVerdict.h"

namespace plovermarch {

namespace {

QString titleOf(ResultsTab tab) { return textOf(rawValue(tab)); }

// Fades a freshly shown page in, then takes the effect away again.
void fadeIn(QWidget* page, int durationMs) {
    auto* effect = new QGraphicsOpacityEffect(page);
    effect->setOpacity(0);
    page->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", page);
    animation->setDuration(durationMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    // The page owns its effect, so clearing it also deletes it. With the page as context object,
    // the handler is not called once the page is gone.
    QObject::connect(animation, &QPropertyAnimation::finished, page,
                     [page] { page->setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

ResultsView::ResultsView(BenchmarkResult result, std::vector<BenchmarkResult> history,
                         QWidget* parent)
    : QWidget(parent), result_(std::move(result)), history_(std::move(history)) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    // Only the presence of the note decides; its text is not passed to the banner.
    if (result_.durabilityNote) {
        banner_ = new DurabilityBanner(this);
        stack->addWidget(banner_);
    }
    // Must come before showTab(), which uses the picker made here.
    toolbarItems_ = makeToolbarItems();
    showTab(ResultsTab::verdicts, 0);
}

std::vector<BenchmarkResult> ResultsView::comparableRuns() const {
    // Qualified because the member of the same name hides the free function.
    return plovermarch::comparableRuns(result_, history_);
}

// The page is returned without a parent; showTab() adds it to the layout, which makes this screen
// its parent.
QWidget* ResultsView::makePage(ResultsTab tab) {
    switch (tab) {
        case ResultsTab::verdicts: {
            return new VerdictCardsView(result_, WorkflowVerdict::verdicts(result_),
                                        workflowTrends(comparableRuns()), [this] { showDetails(); });
        }
        case ResultsTab::details:
            return new ResultsDashboard(result_);
        case ResultsTab::trend:
            return new TrendChartView(comparableRuns());
    }
    // Reached only by a value outside the enum; an empty page spares showTab() a null check.
    return new QWidget;
}

QWidget* ResultsView::makeToolbarItems() {
    // Held by this screen (hidden) until the window puts it into its toolbar.
    auto* group = new QWidget(this);
    group->hide();
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    picker_ = new AccentSegmentedPicker(group);
    // Worked out once, which is enough because the run and its history do not change after
    // construction.
    picker_->setOptions(offeredTabs(comparableRuns().size()), titleOf);
    picker_->setSelection(QVariant::fromValue(tab_));
    picker_->setToolTip(QStringLiteral("Switch between verdicts, raw measurements, and trend"));
    picker_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Connected after the first selection is set, so that call cannot reach showTab() during
    // construction.
    connect(picker_, &AccentSegmentedPicker::selectionChanged, this,
            [this](const QVariant& selection) { setTab(selection.value<ResultsTab>()); });
    row->addWidget(picker_);
    row->addWidget(new ResultsShareControl(result_, WorkflowVerdict::verdicts(result_), group));
    return group;
}

void ResultsView::setTab(ResultsTab tab) { showTab(tab, 0); }

void ResultsView::showDetails() { showTab(ResultsTab::details, showDetailsAnimationMs); }

void ResultsView::showTab(ResultsTab tab, int fadeInMs) {
    // A missing page counts as a change. The constructor asks for the tab that tab_ already holds,
    // and without this test no first page would be made.
    const bool changed = tab != tab_ || !page_;
    // Stored before the picker is set, so once a page exists, a selection signal raised by that
    // call would find this tab current and return early.
    tab_ = tab;
    picker_->setSelection(QVariant::fromValue(tab_));
    if (!changed) return;
    QWidget* page = makePage(tab);
    if (page_) {
        // Puts the new page in the old one's place, so it stays below the banner.
        layout()->replaceWidget(page_, page);
        // Later: the old page may be the one whose link asked for this tab.
        page_->hide();
        page_->deleteLater();
    } else {
        layout()->addWidget(page);
    }
    page_ = page;
    if (fadeInMs > 0) fadeIn(page_, fadeInMs);
    // Emitted last, so a receiver finds tab() and page() already in step. The constructor's own
    // call comes before anyone can connect.
    emit tabChanged(tab_);
}

void ResultsView::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Palette::current().background());
}

}  // namespace plovermarch
