/*
 * Keeps the last known light or dark value and feeds it from two sources: replies to our own
 * reads, and the portal's change signal. Both go through appearanceForValue() and then update(),
 * which drops repeats, so listeners hear only real changes. No call blocks; a read ends later in
 * answered().
 */
#include "shell/theme/DesktopColorScheme.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace plovermarch {
namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
constexpr uint darkScheme = 1;

}  // namespace

DesktopColorScheme::DesktopColorScheme(QDBusConnection connection, QObject* parent)
    : QObject(parent), connection_(std::move(connection)) {
    // The slot's argument type must be known before the signal is matched against it.
    qRegisterMetaType<QDBusVariant>();
    // Subscribing before the first read leaves no gap in which a change could be missed. The slot
    // is matched by its text signature, so renaming it or altering its argument types must be
    // repeated here.
    connection_.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                        SLOT(settingChanged(QString, QString, QDBusVariant)));
    refresh();
}

void DesktopColorScheme::refresh() { read(QStringLiteral("ReadOne")); }

// A number 1 wrapped twice is unwrapped twice and gives dark. Any other number, and a value that
// does not convert to a number, gives light.
Appearance DesktopColorScheme::appearanceForValue(const QVariant& value) {
    QVariant inner = value;
    // Read answers a variant inside a variant; ReadOne and SettingChanged one variant.
    while (inner.canConvert<QDBusVariant>() && inner.userType() == qMetaTypeId<QDBusVariant>()) {
        inner = inner.value<QDBusVariant>().variant();
    }
    bool isNumber = false;
    const uint scheme = inner.toUInt(&isNumber);
    return isNumber && scheme == darkScheme ? Appearance::dark : Appearance::light;
}

void DesktopColorScheme::read(const QString& method) {
    QDBusMessage message = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, method);
    message << appearanceGroup << colorSchemeKey;
    // The watcher is a child of this object, so a call still pending at destruction goes with it.
    // The method name travels in the lambda because answered() needs it to choose a fallback.
    auto* call = new QDBusPendingCallWatcher(connection_.asyncCall(message), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, method](QDBusPendingCallWatcher* finished) { answered(finished, method); });
}

// An answer of an unexpected type also counts as an error in QDBusPendingReply, so it leaves the
// stored value alone.
void DesktopColorScheme::answered(QDBusPendingCallWatcher* call, const QString& method) {
    call->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *call;
    if (reply.isError()) {
        // Portals older than version 2 have only Read; with no portal at all the value stays.
        if (method == QStringLiteral("ReadOne") && reply.error().type() == QDBusError::UnknownMethod) {
            // The retry passes "Read", which fails the test above if it errors too, so there is at
            // most one fallback for each refresh.
            read(QStringLiteral("Read"));
        }
        return;
    }
    update(appearanceForValue(QVariant::fromValue(reply.value())));
}

void DesktopColorScheme::settingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
    // The portal sends this signal for every setting it holds, so all other groups and keys are
    // filtered out here.
    if (group == appearanceGroup && key == colorSchemeKey) {
        update(appearanceForValue(QVariant::fromValue(value)));
    }
}

void DesktopColorScheme::update(Appearance appearance) {
    if (appearance == appearance_) {
        return;
    }
    // Stored before the signal goes out, so a slot that calls appearance() already sees the new
    // value.
    appearance_ = appearance;
    emit changed(appearance);
}

}  // namespace plovermarch
