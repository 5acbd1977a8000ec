#include "shell/theme/ThemeManager.h"

#include "shell/model/Preferences.h"
#include "shell/theme/Color.h"
#include "shell/theme/Palette.h"

namespace plovermarch {

ThemeManager::ThemeManager(Preferences& preferences, QObject* parent)
    : QObject(parent), preferences_(preferences) {
    const auto stored = preferences_.accentColor();
    accent_ = stored ? Color::fromHex(stored->toStdString()) : Palette::defaultAccent();
}

ThemeManager& ThemeManager::shared() {
    static ThemeManager manager(Preferences::shared());
    return manager;
}

void ThemeManager::setAccentColor(const QColor& color) {
    const bool changed = color.rgb() != accent_.rgb();
    accent_ = color;
    preferences_.setAccentColor(color.name(QColor::HexRgb).toUpper());
    if (changed) {
        emit accentColorChanged(accent_);
    }
}

}  // namespace plovermarch
