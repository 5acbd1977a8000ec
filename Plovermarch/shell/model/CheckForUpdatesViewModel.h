#pragma once
// Whether "Check for Updates…" can be chosen: false when made, then the updater's value at once
// and every change after. CheckForUpdatesView is the menu item over it. Main thread only.

#include <QAction>
#include <QObject>

namespace plovermarch {

class Updater;

class CheckForUpdatesViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
public:
    explicit CheckForUpdatesViewModel(Updater& updater, QObject* parent = nullptr);
    bool canCheckForUpdates() const { return canCheck_; }

signals:
    void canCheckForUpdatesChanged(bool canCheck);

private:
    void assign(bool canCheck);

    bool canCheck_ = false;
};

// "Check for Updates…": enabled exactly while the model says a check can start; choosing it
// starts the updater's check.
class CheckForUpdatesView : public QAction {
    Q_OBJECT
public:
    CheckForUpdatesView(CheckForUpdatesViewModel& model, Updater& updater, QObject* parent = nullptr);
};

}  // namespace plovermarch
