// The results screen and its Verdicts tab for three kinds of run, collapsed and expanded.

#include "Snapshot.h"
#include "screens/results/ComparableRuns.h"
#include "screens/results/DetailDisclosure.h"
#include "screens/results/ResultsView.h"
#include "screens/results/SourcesList.h"
#include "screens/results/VerdictCardsView.h"
#include "screens/results/VerdictRow.h"
#include "screens/results/WorkflowTrend.h"
#include "support/SampleResults.h"
#include "verdicts/WorkflowVerdict.h"

namespace plovermarch::snapshots {
namespace {

std::vector<BenchmarkResult> nvmeHistory() {
    return {nvmeLikeResult(0), nvmeLikeResult(3), nvmeLikeResult(9)};
}

std::unique_ptr<QWidget> resultsView(BenchmarkResult result, std::vector<BenchmarkResult> history) {
    return std::make_unique<ResultsView>(std::move(result), std::move(history));
}

// Every card expanded with its detail lines open, tall enough to show them all.
std::unique_ptr<QWidget> expandedCards(const BenchmarkResult& result,
                                       const std::vector<BenchmarkResult>& history) {
    const auto verdicts = WorkflowVerdict::verdicts(result);
    auto view = std::make_unique<VerdictCardsView>(
        result, verdicts, workflowTrends(comparableRuns(result, history)), [] {},
        toggledAll({}, verdicts));
    for (const auto& verdict : verdicts) {
        if (auto* detail = view->row(verdict.id())->detailDisclosure()) detail->setOpen(true);
    }
    return view;
}

const Registration nvme{"results-verdicts-nvme", QSize(900, 750),
                        [] { return resultsView(nvmeLikeResult(), nvmeHistory()); }};
const Registration nvmeExpanded{"results-verdicts-nvme-expanded", QSize(900, 3600),
                                [] { return expandedCards(nvmeLikeResult(), nvmeHistory()); }};
const Registration stick{"results-verdicts-usb-stick", QSize(900, 750),
                         [] { return resultsView(usbStickLikeResult(), {usbStickLikeResult()}); }};
const Registration stickExpanded{"results-verdicts-usb-stick-expanded", QSize(900, 3600), [] {
    return expandedCards(usbStickLikeResult(), {usbStickLikeResult(), usbStickLikeResult(4)});
}};
const Registration missing{"results-verdicts-missing", QSize(900, 750),
                           [] { return resultsView(resultWithMissingMeasurements(), {}); }};
const Registration missingExpanded{"results-verdicts-missing-expanded", QSize(900, 2600),
                                   [] { return expandedCards(resultWithMissingMeasurements(), {}); }};
const Registration narrow{"results-verdicts-narrow-expanded", QSize(520, 3600),
                          [] { return expandedCards(nvmeLikeResult(), nvmeHistory()); }};
const Registration sources{"results-sources-list", QSize(), [] {
    return std::make_unique<SourcesList>(WorkflowVerdict::verdicts(nvmeLikeResult())[0].citations);
}};
const Registration toolbar{"results-toolbar-items", QSize(), [] {
    // The picker as the window's toolbar shows it, with Trend on offer.
    auto* view = new ResultsView(nvmeLikeResult(), nvmeHistory());
    auto items = std::unique_ptr<QWidget>(view->toolbarItems());
    items->setParent(nullptr);
    items->setAttribute(Qt::WA_DontShowOnScreen, false);
    delete view;
    return items;
}};

}  // namespace
}  // namespace plovermarch::snapshots
