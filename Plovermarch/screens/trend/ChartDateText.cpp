/*
 * Turns timestamps into short chart labels with ICU. The three text functions differ just in the
 * skeleton they hand to formatted, which gets a cached format from formatFor and converts the
 * result to UTF-8. The same-day test goes through the C library's local time instead.
 */
#include "screens/trend/ChartDateText.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>

#include <ctime>
#include <map>
#include <memory>
#include <utility>

namespace plovermarch {

namespace {

// localtime_r fills the caller's own struct, so the second call in sameLocalDay does not overwrite
// the first result.
std::tm localCalendar(Timestamp date) {
    const std::time_t t = std::chrono::system_clock::to_time_t(date);
    std::tm calendar{};
    localtime_r(&t, &calendar);
    return calendar;
}

// The locale as ICU names it; Qt's C locale reads as plain English.
std::string icuLocaleName(const QLocale& locale) {
    return locale.language() == QLocale::C ? "en_US_POSIX" : locale.name().toStdString();
}

// The locale's format for a skeleton of fields ("MMMd": abbreviated month and day), made on
// first use; none when ICU cannot make it.
const icu::DateFormat* formatFor(const QLocale& locale, const char* skeleton) {
    // Unlocked and shared by all calls. Entries are not erased and a map does not move its nodes,
    // so the returned raw pointers stay valid.
    static std::map<std::pair<std::string, std::string>, std::unique_ptr<icu::DateFormat>> made;
    std::pair<std::string, std::string> key{icuLocaleName(locale), skeleton};
    if (const auto found = made.find(key); found != made.end()) return found->second.get();
    const icu::Locale where(key.first.c_str());
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> patterns(
        icu::DateTimePatternGenerator::createInstance(where, status));
    std::unique_ptr<icu::DateFormat> format;
    if (U_SUCCESS(status)) {
        const icu::UnicodeString pattern = patterns->getBestPattern(icu::UnicodeString(skeleton, -1, US_INV), status);
        format = std::make_unique<icu::SimpleDateFormat>(pattern, where, status);
        if (U_FAILURE(status)) format.reset();
    }
    // A failed format is stored as null too, so later calls return at once instead of asking ICU
    // again.
    return made.emplace(std::move(key), std::move(format)).first->second.get();
}

std::string formatted(Timestamp date, const QLocale& locale, const char* skeleton) {
    const icu::DateFormat* format = formatFor(locale, skeleton);
    if (format == nullptr) return {};
    // ICU's UDate counts milliseconds since the start of 1970 in UTC.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
    icu::UnicodeString text;
    format->format(static_cast<UDate>(millis), text);
    std::string utf8;
    return text.toUTF8String(utf8);
}

}  // namespace

bool sameLocalDay(Timestamp a, Timestamp b) {
    const std::tm first = localCalendar(a);
    const std::tm second = localCalendar(b);
    // The day of the year repeats, 0 being each January 1, so the year has to match as well.
    return first.tm_year == second.tm_year && first.tm_yday == second.tm_yday;
}

std::string monthDayText(Timestamp date, const QLocale& locale) { return formatted(date, locale, "MMMd"); }

// "j" asks for the locale's preferred hour cycle, which a fixed "h" or "H" would override.
std::string timeOfDayText(Timestamp date, const QLocale& locale) { return formatted(date, locale, "jmm"); }

std::string monthDayTimeText(Timestamp date, const QLocale& locale) { return formatted(date, locale, "MMMdjmm"); }

}  // namespace plovermarch
