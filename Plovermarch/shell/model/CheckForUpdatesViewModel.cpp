/*
 * Relays the updater's readiness to a menu action: its change signal reaches assign(), which emits
 * the model's own signal to enable or disable the action, while choosing the action calls the
 * updater directly.
 */
#include "shell/model/CheckForUpdatesViewModel.h"

#include "shell/model/Updater.h"

namespace plovermarch {

CheckForUpdatesViewModel::CheckForUpdatesViewModel(Updater& updater, QObject* parent) : QObject(parent) {
    connect(&updater, &Updater::canCheckForUpdatesChanged, this, &CheckForUpdatesViewModel::assign);
    // The signal reports only later changes, so the current value is fetched once here.
    assign(updater.canCheckForUpdates());
}

void CheckForUpdatesViewModel::assign(bool canCheck) {
    if (canCheck == canCheck_) {
        return;
    }
    canCheck_ = canCheck;
    emit canCheckForUpdatesChanged(canCheck);
}

CheckForUpdatesView::CheckForUpdatesView(CheckForUpdatesViewModel& model, Updater& updater, QObject* parent)
    : QAction(QStringLiteral("Check for Updates…"), parent) {
    // On macOS this role places the item in the application menu.
    setMenuRole(QAction::ApplicationSpecificRole);
    setEnabled(model.canCheckForUpdates());
    connect(&model, &CheckForUpdatesViewModel::canCheckForUpdatesChanged, this, &QAction::setEnabled);
    connect(this, &QAction::triggered, &updater, &Updater::checkForUpdates);
}

}  // namespace plovermarch
