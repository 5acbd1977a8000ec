#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/RelativeDateText.h"

namespace plovermarch {
namespace {

using namespace std::chrono_literals;

Timestamp at(const char* iso) { return *parseIsoTimestamp(iso); }

// Newfoundland: UTC-3:30, -2:30 in summer. The tests' fixed zone, where local midnight and
// the summer-time change lie far from UTC's.
bool inTestTimeZone() {
    const char* zone = std::getenv("TZ");
    return zone != nullptr && std::string(zone) == "America/St_Johns";
}

TEST(RelativeDateText, LargestCalendarUnitWithNamedFormsForOne) {
    if (!inTestTimeZone()) GTEST_SKIP() << "needs TZ=America/St_Johns, as ctest sets it";
    const Timestamp now = at("2025-06-15T15:00:00Z");  // 12:30 local
    struct Case {
        Timestamp date;
        const char* expected;
    } cases[] = {
        {now, "now"},
        {now - 999ms, "now"},
        {now + 500ms, "now"},
        {now - 1s, "1 second ago"},
        {now - 59s, "59 seconds ago"},
        {now - 60s, "1 minute ago"},
        {now - 119s, "1 minute ago"},
        {now - 2h, "2 hours ago"},
        {at("2025-06-15T02:30:00Z"), "12 hours ago"},  // 23:00 local the evening before
        {now - 24h + 1s, "23 hours ago"},
        {now - 24h, "yesterday"},
        {now - 47h, "yesterday"},
        {now - 48h, "2 days ago"},
        {now - 6 * 24h, "6 days ago"},
        {now - 7 * 24h, "last week"},
        {now - 13 * 24h, "last week"},
        {now - 14 * 24h, "2 weeks ago"},
        {at("2025-05-16T15:00:00Z"), "4 weeks ago"},
        {at("2025-05-15T15:00:00Z"), "last month"},
        {at("2025-03-15T15:00:00Z"), "3 months ago"},
        {at("2024-06-15T15:00:00Z"), "last year"},
        {at("2022-01-01T00:00:00Z"), "3 years ago"},
        {now + 2h, "in 2 hours"},
        {now + 24h, "tomorrow"},
        {now + 3 * 24h, "in 3 days"},
        {now + 8 * 24h, "next week"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(isoTimestamp(c.date));
        EXPECT_EQ(relativeDateText(c.date, now), c.expected);
    }
}

TEST(RelativeDateText, DaysAndMonthsFollowTheLocalCalendar) {
    if (!inTestTimeZone()) GTEST_SKIP() << "needs TZ=America/St_Johns, as ctest sets it";
    struct Case {
        const char* date;
        const char* now;
        const char* expected;
    } cases[] = {
        // 12:00 local on 8 and 9 March 2025, across the change to summer time: 23 hours apart.
        {"2025-03-08T15:30:00Z", "2025-03-09T14:30:00Z", "yesterday"},
        {"2025-03-08T15:30:00Z", "2025-03-09T14:00:00Z", "22 hours ago"},
        // Back to winter time on 2 November 2025: a day of 25 hours.
        {"2025-11-01T14:30:00Z", "2025-11-02T15:00:00Z", "24 hours ago"},
        {"2025-11-01T14:30:00Z", "2025-11-02T15:30:00Z", "yesterday"},
        // 31 January plus a month is the end of February.
        {"2025-01-31T15:30:00Z", "2025-02-28T15:30:00Z", "last month"},
        {"2025-01-31T15:30:00Z", "2025-02-28T15:29:59Z", "3 weeks ago"},
        {"2024-02-29T15:30:00Z", "2025-02-28T15:30:00Z", "last year"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " -> " + c.now);
        EXPECT_EQ(relativeDateText(at(c.date), at(c.now)), c.expected);
    }
}

}  // namespace
}  // namespace plovermarch
