#pragma once
// The "Benchmark" menu: one item that starts a run of the selected volume or cancels the run
// going, Ctrl+R for both. It acts on the window's run model and volume store, which the toolbar's
// run button drives by the same rule. Main thread only.

#include <QObject>
#include <QString>

#include "shell/model/BenchmarkViewModel.h"

class QAction;
class QMenu;

namespace plovermarch {

class VolumeStore;

struct BenchmarkCommandState {
    QString title;  // "Run Benchmark" or "Cancel Benchmark"
    bool enabled = false;
    bool operator==(const BenchmarkCommandState&) const = default;
};

// While running: cancel, enabled even with nothing selected. Otherwise: run, enabled only with a
// selected volume.
BenchmarkCommandState benchmarkCommandState(BenchmarkViewModel::RunState state, bool hasSelection);

// Cancels the run going, else starts one on the selected volume, else does nothing.
void toggleRun(BenchmarkViewModel& model, const VolumeStore& store);

class BenchmarkCommands : public QObject {
    Q_OBJECT
public:
    // Fills `menu` with the item. REQUIRES: the model, the store and the menu outlive this.
    BenchmarkCommands(BenchmarkViewModel& model, VolumeStore& store, QMenu& menu);

    QAction* runAction() const { return runAction_; }

public slots:
    void refresh();

private:
    BenchmarkViewModel& model_;
    VolumeStore& store_;
    QAction* runAction_;
};

}  // namespace plovermarch
