#pragma once
// The desktop portal's Settings interface with a colour scheme the test sets, registered as
// org.freedesktop.portal.Desktop on a private bus. It answers ReadOne (unless made to act as a
// portal older than ReadOne) and Read, and emits SettingChanged when the scheme is changed.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QObject>

namespace plovermarch {

class FakeDesktopPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    enum Scheme : uint { noPreference = 0, dark = 1, light = 2 };

    FakeDesktopPortal(QDBusConnection connection, uint scheme, bool answersReadOne = true);
    bool isRegistered() const { return registered_; }
    // Changes the scheme and tells the bus.
    void setScheme(uint scheme);
    int reads() const { return reads_; }

public slots:
    QDBusVariant ReadOne(const QString& group, const QString& key);
    QDBusVariant Read(const QString& group, const QString& key);

signals:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    QDBusConnection connection_;
    uint scheme_;
    bool answersReadOne_;
    bool registered_ = false;
    int reads_ = 0;
};

}  // namespace plovermarch
