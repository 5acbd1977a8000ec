#pragma once
// The screen of one finished run, fresh or from the history: the Verdicts, Details and Trend
// tabs, a banner when the run's writes were timed without full sync, and, while shown, the tab
// picker and the share control in the window's toolbar. Built from the run and the runs it may
// be compared with (newest first); it derives verdicts, comparable runs and trends from them
// whenever it shows them and never writes the history. The only state is the tab.

#include <QWidget>
#include <vector>

#include "data/BenchmarkResult.h"
#include "screens/results/ResultsTab.h"
#include "shell/controls/ToolbarItemsProvider.h"

namespace plovermarch {

class AccentSegmentedPicker;

class ResultsView : public QWidget, public ToolbarItemsProvider {
    Q_OBJECT
public:
    static constexpr int showDetailsAnimationMs = 150;

    // `history` may hold `result` itself; both callers give it newest first.
    ResultsView(BenchmarkResult result, std::vector<BenchmarkResult> history,
                QWidget* parent = nullptr);

    ResultsTab tab() const { return tab_; }
    // Shows the tab's page at once (the picker's choice).
    void setTab(ResultsTab tab);
    // Switches to the Details tab, fading its page in (the verdict cards' raw-measurements link).
    void showDetails();

    // The shown run first, then the history's runs with the same comparability key.
    std::vector<BenchmarkResult> comparableRuns() const;

    // The tab picker and the share control, owned by this screen.
    QWidget* toolbarItems() override { return toolbarItems_; }
    AccentSegmentedPicker* tabPicker() const { return picker_; }
    // The current tab's page.
    QWidget* page() const { return page_; }
    // The relaxed-durability banner, or nullptr when the run has no durability note.
    QWidget* durabilityBanner() const { return banner_; }

signals:
    void tabChanged(ResultsTab tab);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The one place each tab's page is made; a new page every time its tab is shown.
    QWidget* makePage(ResultsTab tab);
    QWidget* makeToolbarItems();
    void showTab(ResultsTab tab, int fadeInMs);

    BenchmarkResult result_;
    std::vector<BenchmarkResult> history_;
    ResultsTab tab_ = ResultsTab::verdicts;
    QWidget* banner_ = nullptr;
    QWidget* page_ = nullptr;
    AccentSegmentedPicker* picker_ = nullptr;
    QWidget* toolbarItems_ = nullptr;
};

}  // namespace plovermarch
