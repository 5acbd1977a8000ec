#include "engine/RunBudget.h"

#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

namespace plovermarch {

namespace {

constexpr std::int64_t gibibyte = 1073741824;

// An optional single sign followed by one or more decimal digits, nothing else, within int64.
std::optional<std::int64_t> parseWholeNumber(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Accumulated as a negative number so that the int64 minimum fits too.
    std::int64_t value = 0;
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        if (value < (lowest + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative) return value;
    if (value == lowest) return std::nullopt;
    return -value;
}

// The override's size in bytes; none when unset or ignored.
std::optional<std::int64_t> sustainedOverrideBytes(const char* raw) {
    if (raw == nullptr) return std::nullopt;
    const std::optional<std::int64_t> gib = parseWholeNumber(raw);
    // A size beyond the byte count's range is ignored like one that does not parse.
    if (!gib || *gib < 1 || *gib > std::numeric_limits<std::int64_t>::max() / gibibyte) {
        return std::nullopt;
    }
    return *gib * gibibyte;
}

constexpr char kSustainedVariable[] = "PLOVERMARCH_SUSTAINED_GIB";

}  // namespace

RunBudget RunBudget::applyingEnvironmentOverrides(RunBudget budget) {
    if (const auto bytes = sustainedOverrideBytes(std::getenv(kSustainedVariable))) {
        budget.sustainedBytes = *bytes;
    }
    return budget;
}

std::optional<std::string> RunBudget::ignoredEnvironmentOverride() {
    const char* raw = std::getenv(kSustainedVariable);
    if (raw == nullptr || sustainedOverrideBytes(raw)) return std::nullopt;
    return std::string(raw);
}

}  // namespace plovermarch
