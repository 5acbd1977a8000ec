#pragma once
// The live progress of a run: one card, centred in a scrolling pane, with the phase, the
// engine's status line, percentage, bar and time left, the budget's test-file size and, in the
// sustained phases, the latest segment's throughput and the curve so far; "Cancel" (also
// Escape) asks the run to stop. Draws the run model and keeps no state of its own: refresh()
// follows every change of the values it shows. Main thread only; the model must outlive it.

#include <QScrollArea>

#include "shell/model/BenchmarkViewModel.h"

class QLabel;

namespace plovermarch {

class ActionButton;
class CliffChart;
class ElidedLabel;
class FillBar;
class RollingNumberLabel;

class RunProgressView : public QScrollArea {
    Q_OBJECT
public:
    explicit RunProgressView(BenchmarkViewModel& model, QWidget* parent = nullptr);

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeCard();
    QWidget* makeHeader();
    QWidget* makeProgressRow();
    QWidget* makeReadoutRow();
    QWidget* makeChartRow();
    QWidget* makeCancelRow();
    void observeModel();
    void refreshHeader();
    void refreshProgress();
    void refreshLive();

    BenchmarkViewModel& model_;
    QLabel* symbol_ = nullptr;
    QLabel* title_ = nullptr;
    ElidedLabel* status_ = nullptr;
    FillBar* bar_ = nullptr;
    QLabel* percentage_ = nullptr;
    QLabel* timeLeft_ = nullptr;
    QLabel* testFile_ = nullptr;
    QWidget* readoutRow_ = nullptr;
    RollingNumberLabel* readoutNumber_ = nullptr;
    QLabel* readoutUnit_ = nullptr;
    QLabel* readoutLabel_ = nullptr;
    QWidget* chartRow_ = nullptr;
    CliffChart* chart_ = nullptr;
    ActionButton* cancel_ = nullptr;
};

}  // namespace plovermarch
