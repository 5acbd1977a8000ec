/*
 * Picks one of two icons from the preference and the applied appearance, loads it on first use and
 * gives it to QApplication. start() hooks the application's events, after which each application
 * palette change leads back to applyIcon().
 */
#include "app/AppIconController.h"

#include <QApplication>
#include <QEvent>
#include <QFile>

#include "shell/theme/Palette.h"

// Resources of a static library are registered by hand, from the global namespace.
static void registerAppIconResources() { Q_INIT_RESOURCE(appicon); }

namespace plovermarch {
namespace {

const QString darkIconName = QStringLiteral("PlovermarchIcon-Dark");
const QString lightIconName = QStringLiteral("PlovermarchIcon-Light");

}  // namespace

AppIconController::AppIconController(QString iconFolder, QObject* parent)
    : QObject(parent), iconFolder_(std::move(iconFolder)) {
    registerAppIconResources();
}

void AppIconController::start(IconPreference preference) {
    preference_ = preference;
    // Installing again replaces the earlier observation rather than adding one.
    qApp->installEventFilter(this);
    applyIcon();
}

void AppIconController::applyIcon() {
    const bool darkAppearance = Palette::current().appearance() == Appearance::dark;
    // An explicit light preference makes both halves false, whatever the appearance.
    const bool dark = preference_ == IconPreference::dark ||
                      (preference_ == IconPreference::automatic && darkAppearance);
    const std::optional<QIcon>& chosen = icon(dark);
    // Returning here also leaves appliedIconName_ naming the icon still in place.
    if (!chosen) {
        return;
    }
    QApplication::setWindowIcon(*chosen);
    appliedIconName_ = dark ? darkIconName : lightIconName;
}

std::optional<QIcon> AppIconController::loadIcon(const QString& name) const {
    const QString path = iconFolder_ + QLatin1Char('/') + name + QStringLiteral(".svg");
    if (!QFile::exists(path)) {
        return std::nullopt;
    }
    QIcon icon(path);
    // A QIcon made from a path reads its file lazily and isn't null for a broken one, so a trial
    // rendering decides.
    if (icon.pixmap(QSize(64, 64)).isNull()) {
        return std::nullopt;
    }
    return icon;
}

const std::optional<QIcon>& AppIconController::icon(bool dark) {
    std::optional<std::optional<QIcon>>& kept = dark ? darkIcon_ : lightIcon_;
    if (!kept) {
        // An empty result still fills the outer optional, so a failed read isn't tried again.
        kept = loadIcon(dark ? darkIconName : lightIconName);
    }
    return *kept;
}

bool AppIconController::eventFilter(QObject* watched, QEvent* event) {
    // The application's palette changes exactly when an appearance is applied.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
        applyIcon();
    }
    // The event is only observed; the base class returns false, so it goes on to its receiver.
    return QObject::eventFilter(watched, event);
}

}  // namespace plovermarch
