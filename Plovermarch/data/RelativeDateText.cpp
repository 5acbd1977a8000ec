#include "data/RelativeDateText.h"

#include <algorithm>
#include <array>
#include <ctime>

#include "data/NumberText.h"

namespace plovermarch {

namespace {

struct Unit {
    const char* singular;
    const char* plural;
    const char* lastOne;  // the named form of one unit back
    const char* nextOne;  // and of one unit ahead
};

constexpr Unit kYear{"year", "years", "last year", "next year"};
constexpr Unit kMonth{"month", "months", "last month", "next month"};
constexpr Unit kWeek{"week", "weeks", "last week", "next week"};
constexpr Unit kDay{"day", "days", "yesterday", "tomorrow"};
constexpr Unit kHour{"hour", "hours", nullptr, nullptr};
constexpr Unit kMinute{"minute", "minutes", nullptr, nullptr};
constexpr Unit kSecond{"second", "seconds", nullptr, nullptr};

std::tm localCalendar(std::time_t t) {
    std::tm calendar{};
    localtime_r(&t, &calendar);
    return calendar;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int tmYear, int tmMonth) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return tmMonth == 1 && isLeapYear(tmYear + 1900) ? 29 : kDays[static_cast<std::size_t>(tmMonth)];
}

// `from` moved ahead by whole months on the local calendar; a day past the end of the target
// month becomes its last day (January 31 plus one month is February 28).
std::time_t addMonths(const std::tm& from, long months) {
    std::tm moved = from;
    const long total = from.tm_mon + months;
    moved.tm_year = from.tm_year + static_cast<int>(total / 12);
    moved.tm_mon = static_cast<int>(total % 12);
    moved.tm_mday = std::min(from.tm_mday, daysInMonth(moved.tm_year, moved.tm_mon));
    moved.tm_isdst = -1;
    return std::mktime(&moved);
}

// `from` moved ahead by whole calendar days, keeping its wall-clock time across DST changes.
std::time_t addDays(const std::tm& from, long days) {
    std::tm moved = from;
    moved.tm_mday = from.tm_mday + static_cast<int>(days);
    moved.tm_isdst = -1;
    return std::mktime(&moved);
}

struct Difference {
    long months = 0;
    long days = 0;
    long seconds = 0;
};

// The calendar difference from `from` to `to` (from <= to): whole months, then whole days,
// then the seconds left.
Difference calendarDifference(std::time_t from, std::time_t to) {
    Difference difference;
    const std::tm start = localCalendar(from);
    const std::tm end = localCalendar(to);
    difference.months = (end.tm_year - start.tm_year) * 12L + (end.tm_mon - start.tm_mon);
    if (difference.months > 0 && addMonths(start, difference.months) > to) --difference.months;
    const std::time_t monthsEnd = addMonths(start, difference.months);
    const std::tm afterMonths = localCalendar(monthsEnd);
    difference.days = static_cast<long>((to - monthsEnd) / 86400);
    while (addDays(afterMonths, difference.days + 1) <= to) ++difference.days;
    while (difference.days > 0 && addDays(afterMonths, difference.days) > to) --difference.days;
    difference.seconds = static_cast<long>(to - addDays(afterMonths, difference.days));
    return difference;
}

std::string phrase(long count, const Unit& unit, bool ahead) {
    if (count == 1 && unit.lastOne != nullptr) return ahead ? unit.nextOne : unit.lastOne;
    const std::string amount = formatInteger(count) + " " + (count == 1 ? unit.singular : unit.plural);
    return ahead ? "in " + amount : amount + " ago";
}

}  // namespace

std::string relativeDateText(Timestamp date, Timestamp now) {
    using std::chrono::floor;
    using std::chrono::seconds;
    const bool ahead = date > now;
    const Timestamp earlier = ahead ? now : date;
    // Whole seconds of the true distance, laid from the earlier date's whole second.
    const std::time_t from = std::chrono::system_clock::to_time_t(floor<seconds>(earlier));
    const std::time_t to = from + floor<seconds>(ahead ? date - now : now - date).count();
    const Difference d = calendarDifference(from, to);
    if (d.months >= 12) return phrase(d.months / 12, kYear, ahead);
    if (d.months > 0) return phrase(d.months, kMonth, ahead);
    if (d.days >= 7) return phrase(d.days / 7, kWeek, ahead);
    if (d.days > 0) return phrase(d.days, kDay, ahead);
    if (d.seconds >= 3600) return phrase(d.seconds / 3600, kHour, ahead);
    if (d.seconds >= 60) return phrase(d.seconds / 60, kMinute, ahead);
    if (d.seconds > 0) return phrase(d.seconds, kSecond, ahead);
    return "now";
}

}  // namespace plovermarch
