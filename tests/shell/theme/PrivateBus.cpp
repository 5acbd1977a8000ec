/*
 * Starts a dbus-daemon process, reads its address from standard output and hands out named
 * connections to it. A failed start leaves the address empty, which isRunning() reports.
 */
#include "PrivateBus.h"

namespace plovermarch {

PrivateBus::PrivateBus() {
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!daemon_.waitForStarted(5000)) {
        return;
    }
    // Output may arrive in pieces, so this waits for a whole line and gives up after five seconds
    // without new data.
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
    // Connections are released before the daemon they depend on is stopped.
    for (const QString& name : names_) {
        QDBusConnection::disconnectFromBus(name);
    }
    daemon_.terminate();
    daemon_.waitForFinished(5000);
}

QDBusConnection PrivateBus::connect(const QString& name) const {
    names_.append(name);
    return QDBusConnection::connectToBus(address_, name);
}

}  // namespace plovermarch
