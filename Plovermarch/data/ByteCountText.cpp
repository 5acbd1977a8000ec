#include "data/ByteCountText.h"

#include <cstddef>
#include <span>

#include "data/NumberText.h"

namespace plovermarch {

namespace {
struct Unit {
    const char* name;
    std::uint64_t size;  // bytes per unit
    int decimals;        // decimals shown at most
};

constexpr Unit kUnits[] = {
    {"kB", 1'000ULL, 0},
    {"MB", 1'000'000ULL, 1},
    {"GB", 1'000'000'000ULL, 2},
    {"TB", 1'000'000'000'000ULL, 2},
    {"PB", 1'000'000'000'000'000ULL, 2},
    {"EB", 1'000'000'000'000'000'000ULL, 2},
};

std::uint64_t powerOfTen(int exponent) {
    std::uint64_t p = 1;
    for (int i = 0; i < exponent; ++i) p *= 10;
    return p;
}

// The count in units of `unit`, rounded half up to its decimals, as a whole number of the
// smallest shown step (tenths for MB, hundredths for GB). Integer arithmetic keeps it exact.
std::uint64_t roundedSteps(std::uint64_t bytes, const Unit& unit) {
    const std::uint64_t step = unit.size / powerOfTen(unit.decimals);
    return bytes / step + (bytes % step >= (step + 1) / 2 ? 1 : 0);
}

std::string stepsText(std::uint64_t steps, int decimals) {
    const std::uint64_t scale = powerOfTen(decimals);
    std::string text = formatInteger(static_cast<std::int64_t>(steps / scale));
    if (decimals == 0) return text;
    std::string fraction = formatInteger(static_cast<std::int64_t>(steps % scale));
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

// The count in the largest of `units` that it reaches (else the first), rounded; a count that
// rounds up to 1000 of a unit is shown in the next one.
std::string unitText(std::uint64_t bytes, std::span<const Unit> units) {
    std::size_t u = 0;
    while (u + 1 < units.size() && bytes >= units[u + 1].size) ++u;
    std::uint64_t steps = roundedSteps(bytes, units[u]);
    // 999,999 bytes round to "1000 kB": show the next unit instead.
    if (u + 1 < units.size() && steps >= 1000 * powerOfTen(units[u].decimals)) {
        ++u;
        steps = roundedSteps(bytes, units[u]);
    }
    return stepsText(steps, units[u].decimals) + " " + units[u].name;
}

std::string magnitudeText(std::uint64_t bytes) {
    if (bytes < kUnits[0].size) {
        return formatInteger(static_cast<std::int64_t>(bytes)) + (bytes == 1 ? " byte" : " bytes");
    }
    return unitText(bytes, kUnits);
}
}  // namespace

std::string decimalByteCount(std::int64_t bytes) {
    if (bytes >= 0) return magnitudeText(static_cast<std::uint64_t>(bytes));
    // Negate in unsigned arithmetic so the smallest int64 has a magnitude too.
    return "-" + magnitudeText(0 - static_cast<std::uint64_t>(bytes));
}

std::string capacityByteCount(std::uint64_t bytes) {
    const auto gigabytesAndTerabytes = std::span<const Unit>(kUnits).subspan(2, 2);
    return unitText(bytes, gigabytesAndTerabytes);
}

}  // namespace plovermarch
