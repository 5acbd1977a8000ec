#pragma once
// Sets the running application's icon (window and task bar) to one of its two icons,
// "PlovermarchIcon-Dark" and "PlovermarchIcon-Light": the one the icon preference names, or for
// "Match System" the one of the appearance the application applies now, following every change
// of the applied appearance after start(). Each icon is read at most once per controller, also
// when reading found nothing; a missing icon leaves the current icon in place. Main thread only;
// needs a QApplication.

#include <QIcon>
#include <QObject>
#include <QString>
#include <optional>

#include "shell/model/AppearancePreference.h"

namespace plovermarch {

class AppIconController : public QObject {
    Q_OBJECT
public:
    // Icons are read from "<iconFolder>/<name>.svg"; the application's own lie in the resources.
    explicit AppIconController(QString iconFolder = QStringLiteral(":/appicon"), QObject* parent = nullptr);

    IconPreference preference() const { return preference_; }
    // The application sets it when the user changes it, then calls applyIcon().
    void setPreference(IconPreference preference) { preference_ = preference; }

    // Takes the preference, follows the applied appearance from now on and applies the icon once.
    void start(IconPreference preference);
    // Sets the icon for the preference and the applied appearance.
    void applyIcon();
    // The icon of that name, or none when it is missing or unreadable.
    std::optional<QIcon> loadIcon(const QString& name) const;

    // The name of the icon set last; none before any was set.
    const std::optional<QString>& appliedIconName() const { return appliedIconName_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const std::optional<QIcon>& icon(bool dark);

    QString iconFolder_;
    IconPreference preference_ = IconPreference::automatic;
    std::optional<std::optional<QIcon>> darkIcon_;   // outer: read yet; inner: found
    std::optional<std::optional<QIcon>> lightIcon_;
    std::optional<QString> appliedIconName_;
};

}  // namespace plovermarch
