/*
 * Answers colour-scheme reads and announces changes as the desktop portal would, counting each
 * read so a test can tell when a client has asked.
 */
#include "FakeDesktopPortal.h"

#include <QDBusError>

namespace plovermarch {

FakeDesktopPortal::FakeDesktopPortal(QDBusConnection connection, uint scheme, bool answersReadOne)
    : connection_(std::move(connection)), scheme_(scheme), answersReadOne_(answersReadOne) {
    // The object is exported before the service name is claimed, so a client that sees the name
    // finds the object.
    registered_ = connection_.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), this,
                                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
                  connection_.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
}

void FakeDesktopPortal::setScheme(uint scheme) {
    // Stored before the signal, so a client that reads in response gets the new value.
    scheme_ = scheme;
    emit SettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                        QDBusVariant(scheme));
}

QDBusVariant FakeDesktopPortal::ReadOne(const QString&, const QString&) {
    ++reads_;
    if (!answersReadOne_) {
        // The error takes the place of the normal reply, so the empty value returned next is not
        // sent.
        sendErrorReply(QDBusError::UnknownMethod, QStringLiteral("No such method ReadOne"));
        return {};
    }
    return QDBusVariant(scheme_);
}

QDBusVariant FakeDesktopPortal::Read(const QString&, const QString&) {
    ++reads_;
    // The old method wraps the value in one more variant.
    return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme_)));
}

}  // namespace plovermarch
