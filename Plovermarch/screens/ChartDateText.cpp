#include "screens/ChartDateText.h"

#include <array>
#include <ctime>

#include "data/NumberText.h"

namespace plovermarch {

namespace {

std::tm localCalendar(Timestamp date) {
    const std::time_t t = std::chrono::system_clock::to_time_t(date);
    std::tm calendar{};
    localtime_r(&t, &calendar);
    return calendar;
}

}  // namespace

bool sameLocalDay(Timestamp a, Timestamp b) {
    const std::tm first = localCalendar(a);
    const std::tm second = localCalendar(b);
    return first.tm_year == second.tm_year && first.tm_yday == second.tm_yday;
}

std::string monthDayText(Timestamp date) {
    static constexpr std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::tm calendar = localCalendar(date);
    return std::string(months[static_cast<std::size_t>(calendar.tm_mon)]) + " " + formatInteger(calendar.tm_mday);
}

std::string timeOfDayText(Timestamp date) {
    const std::tm calendar = localCalendar(date);
    const int hour = calendar.tm_hour % 12 == 0 ? 12 : calendar.tm_hour % 12;
    const std::string minute = (calendar.tm_min < 10 ? "0" : "") + formatInteger(calendar.tm_min);
    return formatInteger(hour) + ":" + minute + (calendar.tm_hour < 12 ? " AM" : " PM");
}

std::string monthDayTimeText(Timestamp date) { return monthDayText(date) + ", " + timeOfDayText(date); }

}  // namespace plovermarch
