#pragma once
// The user's two appearance choices, stored by raw value: which appearance the application
// shows ("appearancePreference", default dark) and which of the two app icons it shows
// ("iconPreference", default automatic). Both have the same cases, raw values and labels.

#include <QString>
#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

namespace plovermarch {

enum class AppearancePreference { automatic, light, dark };
enum class IconPreference { automatic, light, dark };

template <typename P>
concept MatchingSystemPreference = std::is_same_v<P, AppearancePreference> || std::is_same_v<P, IconPreference>;

template <MatchingSystemPreference P>
constexpr std::array<P, 3> allCases() {
    return {P::automatic, P::light, P::dark};
}

// "auto", "light", "dark".
template <MatchingSystemPreference P>
constexpr std::string_view rawValue(P preference) {
    switch (preference) {
        case P::automatic: return "auto";
        case P::light: return "light";
        case P::dark: return "dark";
    }
    return "auto";
}

// The case of a raw value; none for any other text.
template <MatchingSystemPreference P>
constexpr std::optional<P> fromRawValue(std::string_view raw) {
    for (const P preference : allCases<P>()) {
        if (rawValue(preference) == raw) {
            return preference;
        }
    }
    return std::nullopt;
}

// "Match System", "Light", "Dark".
template <MatchingSystemPreference P>
QString label(P preference) {
    switch (preference) {
        case P::automatic: return QStringLiteral("Match System");
        case P::light: return QStringLiteral("Light");
        case P::dark: return QStringLiteral("Dark");
    }
    return {};
}

}  // namespace plovermarch
