/*
 * Keeps one flag that says whether a check may start, and signals its changes. A check clears the
 * flag, hands the message to the presenter and sets the flag again when the presenter calls back.
 */
#include "shell/model/Updater.h"

#include <QPointer>

namespace plovermarch {

Updater::Updater(Presenter presenter, QObject* parent)
    : QObject(parent), presenter_(std::move(presenter)) {}

QString Updater::packageManagerMessage() {
    return QStringLiteral(
        "Plovermarch is updated by your system's package manager. To get a newer version, update "
        "your installed software there.");
}

void Updater::startUpdater() { setCanCheck(true); }

void Updater::checkForUpdates() {
    if (!canCheck_) {
        return;
    }
    // Cleared before the presenter runs, so a presenter that calls back at once still leaves the
    // flag true.
    setCanCheck(false);
    // The QPointer turns null when the updater is destroyed, so a late dismissal does nothing.
    presenter_(packageManagerMessage(), [self = QPointer<Updater>(this)] {
        if (self) {
            self->setCanCheck(true);
        }
    });
}

void Updater::setCanCheck(bool canCheck) {
    if (canCheck == canCheck_) {
        return;
    }
    canCheck_ = canCheck;
    emit canCheckForUpdatesChanged(canCheck);
}

UpdaterController::UpdaterController(Updater::Presenter presenter, QObject* parent)
    : QObject(parent), updater_(std::move(presenter)) {
    updater_.startUpdater();
}

}  // namespace plovermarch
