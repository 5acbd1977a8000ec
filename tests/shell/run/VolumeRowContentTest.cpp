/*
 * Checks the plain functions that decide what a volume row shows: its icon, used fraction,
 * free-space line, measured line and background. Each takes values and returns a value, so the
 * tests need no window and mostly walk through tables of cases.
 */
#include <gtest/gtest.h>

#include "shell/run/VolumeRowContent.h"

namespace plovermarch {
namespace {

// Paths and names are fixed, as no case depends on them; the flags default to a fixed internal
// disk.
VolumeInfo volume(std::uint64_t total, std::uint64_t free, bool removable = false,
                  bool network = false, bool internal = true) {
    VolumeInfo v;
    v.mountURL = "/media/disk";
    v.displayName = "Disk";
    v.totalBytes = total;
    v.freeBytes = free;
    v.isRemovable = removable;
    v.isNetwork = network;
    v.isInternal = internal;
    return v;
}

TEST(VolumeRowContent, IconPrecedenceIsNetworkThenRemovable) {
    // A network volume gets the connected icon even when it is also removable or internal. Being
    // external alone changes nothing, as the last case shows.
    struct Case {
        bool removable, network, internal;
        const char* symbol;
    } cases[] = {
        {false, false, true, "internaldrive"},
        {true, false, false, "externaldrive"},
        {true, true, false, "externaldrive.connected.to.line.below"},
        {false, true, true, "externaldrive.connected.to.line.below"},
        {false, false, false, "internaldrive"},  // external but fixed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        EXPECT_EQ(volumeSymbolName(volume(1, 0, c.removable, c.network, c.internal)), c.symbol);
    }
}

TEST(VolumeRowContent, UsedFractionAndFreeSpaceLine) {
    // Sizes use decimal units: 245,107,195,904 bytes is 245.11 GB, and trailing zeros are dropped,
    // so 2.0004 TB reads "2 TB". Free space above the total gives a fraction of 0, where a plain
    // unsigned subtraction would wrap, and a total of 0 must not be divided by.
    struct Case {
        std::uint64_t total, free;
        double fraction;
        const char* line;
    } cases[] = {
        {500'107'862'016, 245'107'195'904, 0.50989, "245.11 GB free of 500.11 GB"},
        {2'000'398'934'016, 0, 1, "0 GB free of 2 TB"},  // full
        {64'000'000'000, 64'000'000'000, 0, "64 GB free of 64 GB"},
        {10'000'000'000, 12'000'000'000, 0, "12 GB free of 10 GB"},  // free above total
        {0, 0, 0, "0 GB free of 0 GB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The expected fractions are written to five decimals, hence the tolerance.
        EXPECT_NEAR(usedFraction(volume(c.total, c.free)), c.fraction, 1e-5);
        EXPECT_EQ(freeSpaceText(volume(c.total, c.free)), c.line);
    }
}

TEST(VolumeRowContent, MeasuredLineOnlyWithADateAndSelectionOutranksHover) {
    // A fixed time, 20,000 days after the default Timestamp, keeps the relative text independent
    // of the real clock.
    const Timestamp now = Timestamp{} + std::chrono::hours(24 * 20000);
    EXPECT_EQ(measuredText(std::nullopt, now), std::nullopt);
    EXPECT_EQ(measuredText(now - std::chrono::hours(3), now), "Measured 3 hours ago");
    EXPECT_EQ(rowBackground(true, true), RowBackground::selected);
    EXPECT_EQ(rowBackground(true, false), RowBackground::selected);
    EXPECT_EQ(rowBackground(false, true), RowBackground::hovered);
    EXPECT_EQ(rowBackground(false, false), RowBackground::clear);
}

}  // namespace
}  // namespace plovermarch
