/*
 * Reads colour text by stripping an optional "#", parsing the rest strictly as hexadecimal and
 * cutting three bytes out of the number. Text that fails to parse becomes zero, which is black.
 */
#include "shell/theme/Color.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace plovermarch::Color {
namespace {

bool allZeroDigits(std::string_view digits) {
    return !digits.empty() && digits.find_first_not_of('0') == std::string_view::npos;
}

// The standard unsigned parse: "+" allowed, "-" only when the value is zero.
std::optional<std::uint64_t> parseHex(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        const bool negative = text.front() == '-';
        text.remove_prefix(1);
        if (negative) {
            return allZeroDigits(text) ? std::optional<std::uint64_t>(0) : std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    // from_chars takes no "+" and, for an unsigned type, no "-", so "+-5" fails here. It also
    // stops quietly at the first bad character, so "12G" is caught only by comparing end with the
    // end of the text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// "#E68033" gives red 230, green 128 and blue 51. Short forms are not expanded: "#FFF" is the
// number 0x000FFF, hence 0, 15, 255. Digits above the lowest six are ignored.
QColor fromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    const std::uint64_t value = text.empty() ? 0 : parseHex(text).value_or(0);
    return QColor(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>(value & 0xFF));
}

}  // namespace plovermarch::Color
