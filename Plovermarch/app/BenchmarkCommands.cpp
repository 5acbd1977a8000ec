/*
 * Keeps one menu action in step with the run model and the volume store: a change of either leads
 * to refresh(), which takes title and enabled flag from benchmarkCommandState(). Triggering the
 * action goes to toggleRun().
 */
#include "app/BenchmarkCommands.h"

#include <QAction>
#include <QMenu>

#include "data/VolumeStore.h"

namespace plovermarch {

BenchmarkCommandState benchmarkCommandState(BenchmarkViewModel::RunState state, bool hasSelection) {
    if (state == BenchmarkViewModel::RunState::running) return {"Cancel Benchmark", true};
    return {"Run Benchmark", hasSelection};
}

void toggleRun(BenchmarkViewModel& model, const VolumeStore& store) {
    // Decided by the model's state at the click, not by the title the item shows.
    if (model.state() == BenchmarkViewModel::RunState::running) {
        model.cancel();
    } else if (const auto& volume = store.selectedVolume()) {
        model.start(*volume);
    }
}

BenchmarkCommands::BenchmarkCommands(BenchmarkViewModel& model, VolumeStore& store, QMenu& menu)
    : QObject(&menu), model_(model), store_(store), runAction_(menu.addAction(QString())) {
    runAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(runAction_, &QAction::triggered, this, [this] { toggleRun(model_, store_); });
    connect(&model_, &BenchmarkViewModel::stateChanged, this, &BenchmarkCommands::refresh);
    connect(&store_, &VolumeStore::selectedVolumeChanged, this, &BenchmarkCommands::refresh);
    // The action was made with an empty title, so it gets its first one here instead of waiting
    // for a signal.
    refresh();
}

void BenchmarkCommands::refresh() {
    const auto state = benchmarkCommandState(model_.state(), store_.selectedVolume().has_value());
    runAction_->setText(state.title);
    runAction_->setEnabled(state.enabled);
}

}  // namespace plovermarch
