#pragma once
// The desktop's light or dark setting, read from the desktop portal over D-Bus
// (org.freedesktop.portal.Settings, "org.freedesktop.appearance" "color-scheme": 1 is dark,
// anything else light). Asynchronous: appearance() is light until the portal answers, and stays
// light when no portal answers. Follows the portal's SettingChanged signal and emits changed()
// whenever the value differs from the last one. Main thread only.

#include <QDBusConnection>
#include <QObject>

#include "shell/theme/Appearance.h"

class QDBusPendingCallWatcher;
class QDBusVariant;

namespace plovermarch {

class DesktopColorScheme : public QObject {
    Q_OBJECT
public:
    // Asks the portal on the connection at once and subscribes to its changes.
    explicit DesktopColorScheme(QDBusConnection connection = QDBusConnection::sessionBus(),
                                QObject* parent = nullptr);

    Appearance appearance() const { return appearance_; }
    // Asks the portal again (the answer arrives later, through changed() if it differs).
    void refresh();
    // The appearance for a portal color-scheme value (any nesting of variants).
    static Appearance appearanceForValue(const QVariant& value);

signals:
    void changed(plovermarch::Appearance appearance);

private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void read(const QString& method);
    void answered(QDBusPendingCallWatcher* call, const QString& method);
    void update(Appearance appearance);

    QDBusConnection connection_;
    Appearance appearance_ = Appearance::light;
};

}  // namespace plovermarch
