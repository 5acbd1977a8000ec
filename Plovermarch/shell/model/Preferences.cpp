/*
 * Reads and writes settings through one QSettings, with a pair of text accessors and a pair of
 * flag accessors beneath the typed ones. Enumerations go out as their raw text and come back
 * through a lookup that can fail. The accent colour is checked against a pattern on reading, not
 * on writing, so a bad value stays in the store and is ignored at each read.
 */
#include "shell/model/Preferences.h"

#include <QRegularExpression>

namespace plovermarch {

Preferences::Preferences() : settings_(std::make_unique<QSettings>("Plovermarch", "Plovermarch")) {}

Preferences::Preferences(const QString& filePath)
    : settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

Preferences& Preferences::shared() {
    static Preferences preferences;
    return preferences;
}

std::optional<QString> Preferences::accentColor() const {
    static const QRegularExpression hexColor("^#[0-9A-Fa-f]{6}$");
    const auto stored = text("accentColor");
    if (!stored || !hexColor.match(*stored).hasMatch()) {
        return std::nullopt;
    }
    return stored;
}

void Preferences::setAccentColor(const QString& hex) { setText("accentColor", hex); }

namespace {

template <MatchingSystemPreference P>
P storedPreference(const Preferences& preferences, const QString& key, P fallback) {
    const auto raw = preferences.text(key);
    return raw ? fromRawValue<P>(raw->toStdString()).value_or(fallback) : fallback;
}

template <MatchingSystemPreference P>
QString rawText(P preference) {
    const std::string_view raw = rawValue(preference);
    // A string_view need not end in a zero byte, so the length goes along with the pointer.
    return QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
}

}  // namespace

AppearancePreference Preferences::appearancePreference() const {
    return storedPreference(*this, "appearancePreference", AppearancePreference::dark);
}

void Preferences::setAppearancePreference(AppearancePreference preference) {
    setText("appearancePreference", rawText(preference));
}

IconPreference Preferences::iconPreference() const {
    return storedPreference(*this, "iconPreference", IconPreference::automatic);
}

void Preferences::setIconPreference(IconPreference preference) { setText("iconPreference", rawText(preference)); }

std::optional<QString> Preferences::text(const QString& key) const {
    const QVariant value = settings_->value(key);
    // A value of another type counts as absent and is not converted. In an INI file an unquoted
    // text with a comma, such as a,b, loads as a string list and so gives none here.
    if (!value.isValid() || value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString();
}

void Preferences::setText(const QString& key, const QString& value) { settings_->setValue(key, value); }

bool Preferences::flag(const QString& key) const {
    const QVariant value = settings_->value(key);
    // setFlag() stores a bool, which reads back as a bool from memory but as the text "true" from
    // an INI file; toString() gives "true" for both.
    return value.isValid() && (value.toString() == "true" || value.toString() == "1");
}

void Preferences::setFlag(const QString& key, bool value) { settings_->setValue(key, value); }

}  // namespace plovermarch
