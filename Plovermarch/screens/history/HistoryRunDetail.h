#pragma once
// One past run opened from the history: a back bar ("History" and the run's volume name) over
// the results screen of that run, which compares it only with the runs of its drive that
// finished no later than it did. The results screen's toolbar items are this screen's.

#include <QWidget>
#include <functional>
#include <vector>

#include "data/BenchmarkResult.h"
#include "shell/controls/ToolbarItemsProvider.h"

namespace plovermarch {

class OneLineLabel;
class PlainButton;
class ResultsView;

class HistoryRunDetail : public QWidget, public ToolbarItemsProvider {
    Q_OBJECT
public:
    // `deviceRuns`: every run of the run's drive, newest first (deviceRuns of the history).
    HistoryRunDetail(BenchmarkResult run, std::vector<BenchmarkResult> deviceRuns,
                     std::function<void()> onBack, QWidget* parent = nullptr);

    PlainButton* backButton() const { return back_; }
    OneLineLabel* volumeName() const { return volumeName_; }
    ResultsView* resultsView() const { return results_; }

    QWidget* toolbarItems() override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeBackBar(const BenchmarkResult& run);
    void refresh();

    PlainButton* back_ = nullptr;
    OneLineLabel* volumeName_ = nullptr;
    ResultsView* results_ = nullptr;
};

}  // namespace plovermarch
