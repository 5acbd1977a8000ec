#include <gtest/gtest.h>

#include <limits>

#include "data/ByteCountText.h"

namespace plovermarch {
namespace {

TEST(ByteCountText, DecimalUnitsWithTrailingZerosDropped) {
    struct Case {
        std::int64_t bytes;
        const char* expected;
    } cases[] = {
        {0, "0 bytes"},
        {1, "1 byte"},
        {999, "999 bytes"},
        {1000, "1 kB"},
        {1499, "1 kB"},
        {1500, "2 kB"},  // halves round up
        {999'499, "999 kB"},
        {999'500, "1 MB"},  // would read "1000 kB": the next unit instead
        {999'999, "1 MB"},
        {1'000'000, "1 MB"},
        {1'050'000, "1.1 MB"},
        {268'435'456, "268.4 MB"},
        {999'950'000, "1 GB"},
        {1'500'000'000, "1.5 GB"},
        {17'179'869'184, "17.18 GB"},
        {2'000'000'000'000, "2 TB"},
        {1'234'567'890'123'456, "1.23 PB"},
        {std::numeric_limits<std::int64_t>::max(), "9.22 EB"},
        {-1500, "-2 kB"},
        {std::numeric_limits<std::int64_t>::min(), "-9.22 EB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(decimalByteCount(c.bytes), c.expected);
    }
}

TEST(ByteCountText, CapacitiesInGigabytesAndTerabytesOnly) {
    struct Case {
        std::uint64_t bytes;
        const char* expected;
    } cases[] = {
        {0, "0 GB"},  // zero is a number, never a word
        {4'999'999, "0 GB"},
        {5'000'000, "0.01 GB"},  // halves round up
        {500'000'000, "0.5 GB"},
        {1'000'000'000, "1 GB"},
        {245'107'195'904, "245.11 GB"},
        {999'994'999'999, "999.99 GB"},
        {999'995'000'000, "1 TB"},  // would read "1000 GB": the next unit instead
        {2'000'398'934'016, "2 TB"},
        {1'500'000'000'000'000, "1500 TB"},  // no larger unit
        {std::numeric_limits<std::uint64_t>::max(), "18446744.07 TB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(capacityByteCount(c.bytes), c.expected);
    }
}

}  // namespace
}  // namespace plovermarch
