#pragma once
// Imposes the user's appearance choice on the application and every window, and while the
// choice is "Match System" re-applies it whenever the desktop's light/dark setting changes.
// Callers set the preference, then call apply() and updateObserver(), in that order:
//
//   auto& appearance = AppearanceController::shared();
//   appearance.setPreference(preferences.appearancePreference());
//   appearance.apply();
//   appearance.updateObserver();
//
// Main thread only; apply() needs a QApplication.

#include <QMetaObject>
#include <QObject>

#include "shell/model/AppearancePreference.h"
#include "shell/theme/Appearance.h"

namespace plovermarch {

class DesktopColorScheme;

class AppearanceController : public QObject {
    Q_OBJECT
public:
    explicit AppearanceController(DesktopColorScheme& system, QObject* parent = nullptr);

    // The one controller of the process, over the desktop portal of the session bus.
    static AppearanceController& shared();

    AppearancePreference preference() const { return preference_; }
    void setPreference(AppearancePreference preference) { preference_ = preference; }

    // The appearance the preference stands for now: "Match System" gives systemAppearance().
    Appearance chosenAppearance() const;
    // Applies chosenAppearance() to the application; every window repaints.
    void apply();
    // Follows the desktop's setting exactly while the preference is "Match System".
    void updateObserver();
    bool isObservingSystem() const { return static_cast<bool>(systemObserver_); }
    // What "Match System" stands for at this moment (light until the desktop has answered).
    Appearance systemAppearance() const;

private:
    DesktopColorScheme& system_;
    AppearancePreference preference_ = AppearancePreference::dark;
    QMetaObject::Connection systemObserver_;
};

}  // namespace plovermarch
