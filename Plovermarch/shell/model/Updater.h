#pragma once
// The update check. On Linux the system's package manager installs and updates the
// application, so a check tells the user so in one message and never downloads, installs or
// runs anything. canCheckForUpdates() is false until the updater is started and while the
// message is open. Main thread only.

#include <QObject>
#include <QString>
#include <functional>

namespace plovermarch {

class Updater : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
public:
    // Shows the message and calls `closed` once the user has dismissed it.
    using Presenter = std::function<void(const QString& message, std::function<void()> closed)>;

    // The application's presenter opens a message box over the active window.
    explicit Updater(Presenter presenter, QObject* parent = nullptr);

    void startUpdater();
    bool canCheckForUpdates() const { return canCheck_; }
    // Tells the user where updates come from; does nothing while no check can start.
    void checkForUpdates();

    static QString packageManagerMessage();

signals:
    void canCheckForUpdatesChanged(bool canCheck);

private:
    void setCanCheck(bool canCheck);

    Presenter presenter_;
    bool canCheck_ = false;
};

// Owns the one updater of the process and starts it when made. The application makes it at
// start-up and keeps it for the process.
class UpdaterController : public QObject {
    Q_OBJECT
public:
    explicit UpdaterController(Updater::Presenter presenter, QObject* parent = nullptr);
    Updater& updater() { return updater_; }

private:
    Updater updater_;
};

}  // namespace plovermarch
