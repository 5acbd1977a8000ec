#pragma once
// The user's stored settings, typed. One object over QSettings (organisation "Plovermarch");
// tests hand in a QSettings on a file of their own. Missing or unknown values read as each
// setting's default. Main thread only.

#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

#include "shell/model/AppearancePreference.h"

namespace plovermarch {

class Preferences {
public:
    // The user's own settings.
    Preferences();
    // Settings kept in the given file (INI format), for tests.
    explicit Preferences(const QString& filePath);

    // The process-wide preferences over the user's own settings.
    static Preferences& shared();

    // "accentColor" as "#RRGGBB"; none when absent or not a colour text.
    std::optional<QString> accentColor() const;
    void setAccentColor(const QString& hex);

    // "appearancePreference": dark when absent or not a known raw value.
    AppearancePreference appearancePreference() const;
    void setAppearancePreference(AppearancePreference preference);
    // "iconPreference": automatic when absent or not a known raw value.
    IconPreference iconPreference() const;
    void setIconPreference(IconPreference preference);

    // Raw texts of stored enumerations ("appearancePreference", "iconPreference"); none when absent.
    std::optional<QString> text(const QString& key) const;
    void setText(const QString& key, const QString& value);

    // "hasSeenIntro": the first-run explainer was dismissed once; false when absent.
    bool hasSeenIntro() const { return flag("hasSeenIntro"); }
    void setHasSeenIntro(bool seen) { setFlag("hasSeenIntro", seen); }

    bool flag(const QString& key) const;
    void setFlag(const QString& key, bool value);

    QSettings& settings() { return *settings_; }

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace plovermarch
