/*
 * Turns the stored preference into light or dark, hands the result to ApplicationPalette, and
 * listens to DesktopColorScheme only while the preference is automatic. Setting the preference
 * changes nothing on screen by itself: apply() does the repainting and updateObserver() brings the
 * connection in line with the choice.
 */
#include "shell/theme/AppearanceController.h"

#include "shell/theme/ApplicationPalette.h"
#include "shell/theme/DesktopColorScheme.h"

namespace plovermarch {

AppearanceController::AppearanceController(DesktopColorScheme& system, QObject* parent)
    : QObject(parent), system_(system) {}

AppearanceController& AppearanceController::shared() {
    // Declared before the controller, which keeps a reference to it: statics are destroyed in
    // reverse order, so the desktop source outlives its user.
    static DesktopColorScheme desktop;
    static AppearanceController controller(desktop);
    return controller;
}

Appearance AppearanceController::systemAppearance() const { return system_.appearance(); }

Appearance AppearanceController::chosenAppearance() const {
    switch (preference_) {
        case AppearancePreference::light: return Appearance::light;
        case AppearancePreference::dark: return Appearance::dark;
        case AppearancePreference::automatic: break;
    }
    return systemAppearance();
}

void AppearanceController::apply() { ApplicationPalette::apply(chosenAppearance()); }

void AppearanceController::updateObserver() {
    const bool automatic = preference_ == AppearancePreference::automatic;
    // The connection handle is itself the record of whether we listen, so repeated calls with the
    // same preference never connect twice.
    if (isObservingSystem() && !automatic) {
        disconnect(systemObserver_);
        systemObserver_ = {};
    } else if (!isObservingSystem() && automatic) {
        // Applied on the next turn of the event loop (dropped once the controller is gone).
        systemObserver_ = connect(&system_, &DesktopColorScheme::changed, this, [this] {
            // apply() reads the preference when it runs, not when the signal came, so a choice
            // made in between wins.
            QMetaObject::invokeMethod(this, &AppearanceController::apply, Qt::QueuedConnection);
        });
        // What the desktop says may have changed while nobody listened.
        system_.refresh();
    }
}

}  // namespace plovermarch
