#pragma once
// A D-Bus daemon of the test's own (a session bus configuration on a private address), so
// tests talk to fake desktop services and never to the user's session. Stopped when destroyed.

#include <QDBusConnection>
#include <QProcess>
#include <QString>

namespace plovermarch {

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool isRunning() const { return !address_.isEmpty(); }
    // A new connection to the bus under the given name (one per side of a conversation).
    QDBusConnection connect(const QString& name) const;

private:
    QProcess daemon_;
    QString address_;
    mutable QStringList names_;
};

}  // namespace plovermarch
