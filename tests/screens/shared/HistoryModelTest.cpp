/*
 * Covers how stored runs turn into the history screen's devices, groups, speeds and change badges.
 * The history maps mount paths to runs, while devices are keyed by volume name and file system, so
 * runs from several paths can merge into one device. Each run's time is given as hours before one
 * fixed moment and read back the same way, which lets the expected lists be written as small
 * numbers, newest first. The later tests deal with which speed a run is known by and when two runs
 * can be compared.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "screens/shared/HistoryModel.h"
#include "shell/theme/Palette.h"
#include "support/ResultBuilder.h"

namespace plovermarch {
namespace {

using namespace std::chrono;
using ::testing::ElementsAre;

// A fixed moment instead of the clock, so the ages come out the same on every run.
const Timestamp now = sys_days{2025y / March / 14} + 12h;

// Defaults describe one ordinary run, so a test names just the fields that matter to it. The
// designated initialisers must follow the order in which the fields are declared.
struct RunSpec {
    std::string name = "T7";
    std::string fsType = "ext4";
    int hoursAgo = 0;
    std::optional<std::string> mode = "Quick";
    std::optional<std::string> note = std::nullopt;
    std::string mountPath = "/media/t7";
};

// Turns the age into a finish time by counting back from the fixed moment; ages() below undoes
// this.
BenchmarkResult make(const RunSpec& r) {
    return ResultBuilder()
        .volume(r.name, r.mountPath, r.fsType)
        .finishedAt(now - hours(r.hoursAgo))
        .runMode(r.mode)
        .durabilityNote(r.note)
        .build();
}

// A volume as the system would list it. The default path differs from the runs' paths, so a match
// between the two has to come from the key.
VolumeInfo mounted(std::string name, std::string fsType, std::string mountPath = "/mnt/x") {
    VolumeInfo volume;
    volume.mountURL = std::move(mountPath);
    volume.displayName = std::move(name);
    volume.filesystemType = std::move(fsType);
    return volume;
}

// The order of the runs is kept, so one comparison checks both which runs are there and how they
// are sorted. Test ages are whole hours, so the cast loses nothing.
std::vector<int> ages(const std::vector<BenchmarkResult>& runs) {
    std::vector<int> result;
    for (const auto& run : runs) {
        result.push_back(static_cast<int>(duration_cast<hours>(now - run.finishedAt).count()));
    }
    return result;
}

std::vector<std::string> names(const std::vector<HistoryDevice>& devices) {
    std::vector<std::string> result;
    for (const auto& device : devices) result.push_back(device.name);
    return result;
}

TEST(DeviceKey, IsNameAndFileSystemExactly) {
    using namespace std::string_literals;
    // The key has a null character between its parts. The s suffix keeps the literal's full
    // length, where a plain C string would end at "T7".
    EXPECT_EQ(deviceKey(make({.name = "T7", .fsType = "exfat"})), "T7\0exfat"s);
    // A mounted volume and a stored run must give the same key, as this is how a device is found
    // to be connected.
    EXPECT_EQ(deviceKey(mounted("T7", "exfat")), deviceKey(make({.name = "T7", .fsType = "exfat"})));
    EXPECT_NE(deviceKey(mounted("t7", "exfat")), deviceKey(make({.name = "T7", .fsType = "exfat"})));
    // Neither case nor a trailing space is evened out, so names that look almost alike stay
    // separate devices.
    EXPECT_NE(deviceKey(mounted("T7 ", "exfat")), deviceKey(make({.name = "T7", .fsType = "exfat"})));
    // The separator keeps "a"+"bc" and "ab"+"c" apart.
    EXPECT_NE(deviceKey(mounted("a", "bc")), deviceKey(mounted("ab", "c")));
    // Two mounts with the same name and file system share one key and count once.
    EXPECT_EQ(connectedDeviceKeys({mounted("T7", "ext4", "/a"), mounted("T7", "ext4", "/b")}).size(),
              1u);
}

TEST(BuildDevices, NoDevicesFromAnEmptyHistory) {
    EXPECT_TRUE(buildDevices({}, {}).empty());
    // A path whose list of runs is empty does not make a device either.
    EXPECT_TRUE(buildDevices({{"/media/a", {}}, {"/media/b", {}}}, {}).empty());
}

TEST(BuildDevices, GroupsRunsByNameAndFileSystemAcrossMountPaths) {
    // The first two paths hold the same volume. The third has the same name but another file
    // system, and so is a device of its own.
    const History history{
        {"/media/t7", {make({.hoursAgo = 1}), make({.hoursAgo = 30})}},
        {"/run/media/t7", {make({.hoursAgo = 5, .mountPath = "/run/media/t7"})}},
        {"/media/other", {make({.fsType = "exfat", .hoursAgo = 2})}},
    };
    const auto devices = buildDevices(history, {});
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].id, deviceKey(make({})));
    EXPECT_EQ(devices[0].fsType, "ext4");
    // Runs from both paths are merged by time: the 5-hour run of the second path falls between the
    // two of the first.
    EXPECT_THAT(ages(devices[0].runs), ElementsAre(1, 5, 30));
    EXPECT_EQ(devices[1].fsType, "exfat");
    EXPECT_THAT(ages(devices[1].runs), ElementsAre(2));
    // deviceRuns gives the same merged list for a run of either path.
    EXPECT_THAT(ages(deviceRuns(history.at("/run/media/t7")[0], history)), ElementsAre(1, 5, 30));
    EXPECT_THAT(ages(deviceRuns(history.at("/media/t7")[1], history)), ElementsAre(1, 5, 30));
}

TEST(BuildDevices, NamesTheDeviceAfterItsNewestRunAndMarksNetwork) {
    // The stored order under a path need not be newest first.
    const History history{{"/media/t7", {make({.hoursAgo = 9, .note = "Flushed only."}),
                                         make({.hoursAgo = 1})}}};
    const auto devices = buildDevices(history, {});
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_THAT(ages(devices[0].runs), ElementsAre(1, 9));
    EXPECT_EQ(devices[0].name, "T7");
    EXPECT_TRUE(devices[0].isNetwork);  // an older run's note is enough
    // Without a note on any run the device does not count as a network one.
    EXPECT_FALSE(buildDevices({{"/m", {make({})}}}, {})[0].isNetwork);
}

TEST(BuildDevices, ConnectedFirstThenNewest) {
    // The ages work against the expected order: a connected device last used a year ago must still
    // come before one that is gone but ran an hour ago.
    const History history{
        {"/a", {make({.name = "Old connected", .hoursAgo = 24 * 365})}},
        {"/b", {make({.name = "Recent gone", .hoursAgo = 1})}},
        {"/c", {make({.name = "Older gone", .hoursAgo = 48})}},
        {"/d", {make({.name = "New connected", .hoursAgo = 3})}},
    };
    // The mount path differs from the one in the history, because a drive counts as connected by
    // its key wherever it is mounted.
    const auto connected = connectedDeviceKeys(
        {mounted("Old connected", "ext4", "/elsewhere"), mounted("New connected", "ext4")});
    const auto devices = buildDevices(history, connected);
    EXPECT_THAT(names(devices),
                ElementsAre("New connected", "Old connected", "Recent gone", "Older gone"));
    EXPECT_TRUE(devices[1].isConnected);
    EXPECT_FALSE(devices[2].isConnected);
}

TEST(EarlierRuns, KeepsRunsFinishedNoLaterThanTheShownRun) {
    // Two runs share the same finish time and differ in mode, to test the boundary of the
    // comparison.
    const std::vector<BenchmarkResult> runs{make({.hoursAgo = 1}), make({.hoursAgo = 5}),
                                            make({.hoursAgo = 5, .mode = "Full"}),
                                            make({.hoursAgo = 9})};
    EXPECT_THAT(ages(earlierRuns(runs[0], runs)), ElementsAre(1, 5, 5, 9));
    // The comparison includes equal times, so the shown run itself stays in, and so does the other
    // 5-hour run although its mode differs.
    EXPECT_THAT(ages(earlierRuns(runs[1], runs)), ElementsAre(5, 5, 9));
    EXPECT_THAT(ages(earlierRuns(runs[3], runs)), ElementsAre(9));
    // A shown run older than all the others gives an empty list; it is not added by itself.
    EXPECT_THAT(ages(earlierRuns(make({.hoursAgo = 20}), runs)), ElementsAre());
}

TEST(GroupRunsByMode, GroupsByModeOrderedByNewestRun) {
    // Expected labels and ages run in parallel, one entry for each group in display order.
    struct Case {
        std::vector<RunSpec> runs;
        std::vector<std::string> labels;
        std::vector<std::vector<int>> ages;
    };
    // In the first case Full leads because its newest run is 1 hour old; its 4-hour run joins it
    // and does not affect the order. A run without a mode goes under "Earlier runs", and that
    // group is placed by age like the others, here between Full and Quick.
    const Case cases[] = {
        {{{.hoursAgo = 1, .mode = "Full"}, {.hoursAgo = 2, .mode = std::nullopt},
          {.hoursAgo = 3, .mode = "Quick"}, {.hoursAgo = 4, .mode = "Full"}},
         {"Full", "Earlier runs", "Quick"},
         {{1, 4}, {2}, {3}}},
        {{{.hoursAgo = 1, .mode = std::nullopt}, {.hoursAgo = 2, .mode = std::nullopt}},
         {"Earlier runs"},
         {{1, 2}}},
        {{{.hoursAgo = 1}, {.hoursAgo = 2}}, {"Quick"}, {{1, 2}}},
        // An empty mode is a label of its own; runs out of order are sorted in their group.
        {{{.hoursAgo = 8, .mode = ""}, {.hoursAgo = 6, .mode = "Quick"}, {.hoursAgo = 3, .mode = ""}},
         {"", "Quick"},
         {{3, 8}, {6}}},
        {{}, {}, {}},
    };
    for (const auto& c : cases) {
        std::vector<BenchmarkResult> runs;
        for (const auto& r : c.runs) runs.push_back(make(r));
        const auto groups = groupRunsByMode(runs);
        std::vector<std::string> labels;
        std::vector<std::vector<int>> groupAges;
        for (const auto& group : groups) {
            labels.push_back(group.label);
            groupAges.push_back(ages(group.runs));
        }
        // The labels are compared apart from the ages, so a failure shows whether the grouping or
        // the sorting is off.
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(groupAges, c.ages);
    }
}

TEST(HeadlineReadSpeed, SustainedReadFirstWithoutFallbackAtZero) {
    // The sustained read rate is the first choice.
    const BenchmarkResult sustained = ResultBuilder().readCurve({800, 800, 800}).build();
    ASSERT_TRUE(headlineReadSpeed(sustained));
    EXPECT_NEAR(*headlineReadSpeed(sustained), sustained.readThermal->overallMBps, 1e-9);

    BenchmarkResult zeroRead = ResultBuilder().profileMBps("seq1m-r-q8", 950).build();
    // The profile offers 950, but a sustained rate of zero is still a result and must not be
    // passed over for it. The text shows a dash for zero, the same as for no speed.
    zeroRead.readThermal->overallMBps = 0;
    EXPECT_EQ(headlineReadSpeed(zeroRead), 0.0);
    EXPECT_EQ(runSpeedText(zeroRead), "—");

    const BenchmarkResult sequentialOnly =
        ResultBuilder().withoutSustained().profileMBps("seq1m-r-q8", 950).build();
    EXPECT_EQ(headlineReadSpeed(sequentialOnly), 950.0);
    EXPECT_EQ(runSpeedText(sequentialOnly), "950 MB/s");

    BenchmarkResult neither = ResultBuilder().withoutSustained().build();
    // Takes away the last source, after which there is no speed at all, as opposed to a speed of
    // zero.
    std::erase_if(neither.profiles, [](const auto& p) { return p.id == "seq1m-r-q8"; });
    EXPECT_FALSE(headlineReadSpeed(neither));
    EXPECT_EQ(runSpeedText(neither), "—");
}

TEST(FormatSpeed, PicksTheUnitBeforeRounding) {
    // The unit depends on the unrounded value, so 999.6 stays in MB/s and reads 1000. GB/s has two
    // decimals here: 1534 becomes 1.53. NaN fails any comparison with a limit and is shown in
    // MB/s.
    const std::pair<double, std::string> cases[] = {
        {0, "0 MB/s"},         {999.4, "999 MB/s"},   {999.6, "1000 MB/s"},
        {1000, "1.00 GB/s"},   {1534, "1.53 GB/s"},   {12345.6, "12.35 GB/s"},
        {std::numeric_limits<double>::quiet_NaN(), "nan MB/s"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(formatSpeed(value), text) << value;
}

// Leaves the sequential read profile as the one source of speed. With no value given, that profile
// is first built with a placeholder and then removed, so the run has no speed.
BenchmarkResult withSpeed(std::optional<double> mbps) {
    BenchmarkResult run =
        ResultBuilder().withoutSustained().profileMBps("seq1m-r-q8", mbps.value_or(1)).build();
    if (!mbps) std::erase_if(run.profiles, [](const auto& p) { return p.id == "seq1m-r-q8"; });
    return run;
}

TEST(ChangeBadge, ComparesWithTheNextOlderRunOfTheGroup) {
    // Keeps apart two kinds of missing speed: no earlier run at all, and an earlier run that has
    // no speed.
    struct Case {
        std::optional<double> current;
        std::optional<double> previous;  // nullopt with hasPrevious false: the group's oldest
        bool hasPrevious;
        std::optional<std::string> text;
        std::string symbol;
    };
    // Going from 1000 to 1100 gives +10%, while 1030 is a change of 3% and too small for a badge.
    // A zero, negative or missing speed on either side gives none, as no sensible ratio exists.
    const Case cases[] = {
        {1100, 1000, true, "+10%", "arrow.up"},
        {900, 1000, true, "-10%", "arrow.down"},
        {1030, 1000, true, std::nullopt, ""},  // below 4 %
        {1000, std::nullopt, false, std::nullopt, ""},
        {1000, 0, true, std::nullopt, ""},
        {0, 1000, true, std::nullopt, ""},
        {std::nullopt, 1000, true, std::nullopt, ""},
        {1000, std::nullopt, true, std::nullopt, ""},
        {-5, 1000, true, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const BenchmarkResult run = withSpeed(c.current);
        const BenchmarkResult previous = withSpeed(c.previous);
        // A null pointer stands for the oldest run of its group, which has nothing to be compared
        // with.
        const auto badge = changeBadge(run, c.hasPrevious ? &previous : nullptr);
        // Asserted first because the lines below read both optionals; a case that expects no badge
        // ends at the continue.
        ASSERT_EQ(badge.has_value(), c.text.has_value());
        if (!badge) continue;
        EXPECT_EQ(badge->text, *c.text);
        EXPECT_EQ(badge->symbol, c.symbol);
        // The arrow and the colour must agree: green for faster, red for slower.
        EXPECT_EQ(badge->color, c.symbol == "arrow.up" ? Palette::green() : Palette::red());
    }
}

TEST(RunCountText, OneRunElsePlural) {
    EXPECT_EQ(runCountText(1), "1 run");
    EXPECT_EQ(runCountText(24), "24 runs");
    // Zero takes the plural, so just a count of exactly one is singular.
    EXPECT_EQ(runCountText(0), "0 runs");
}

}  // namespace
}  // namespace plovermarch
