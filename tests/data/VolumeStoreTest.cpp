#include <gmock/gmock.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <chrono>
#include <memory>

#include "data/VolumeStore.h"
#include "support/FakeVolumeSystem.h"
#include "support/LoopVolume.h"

namespace plovermarch {
namespace {

using test::ataDisk;
using test::FakeVolumeSystem;

// The socket notifier of a live store needs an application object.
QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "plovermarch_core_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

constexpr auto rootLine = "28 1 8:2 / / rw - ext4 /dev/sda2 rw\n";
constexpr auto dataLine = "32 28 8:33 / /mnt/data rw - ext4 /dev/sdc1 rw\n";
constexpr auto backupLine = "33 28 8:49 / /mnt/backup rw - ext4 /dev/sdd1 rw\n";

class VolumeStoreTest : public testing::Test {
protected:
    VolumeStoreTest() {
        application();
        system_.blockDevice("sda", "sda2", ataDisk, false);
        system_.blockDevice("sdc", "sdc1", ataDisk, false);
        system_.blockDevice("sdd", "sdd1", ataDisk, false);
        for (const char* mount : {"/", "/mnt/data", "/mnt/backup"}) {
            system_.stats(mount, {4096, 100, 50});
        }
    }

    // Counts the change signals of `store` from now on.
    void watch(VolumeStore& store) {
        QObject::connect(&store, &VolumeStore::volumesChanged, [this] { ++volumesChanges_; });
        QObject::connect(&store, &VolumeStore::selectedVolumeChanged,
                         [this] { ++selectionChanges_; });
    }

    static std::vector<std::string> mounts(const VolumeStore& store) {
        std::vector<std::string> paths;
        for (const auto& v : store.volumes()) paths.push_back(v.mountURL);
        return paths;
    }

    FakeVolumeSystem system_;
    int volumesChanges_ = 0;
    int selectionChanges_ = 0;
};

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    QDeadlineTimer deadline(limit);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

TEST_F(VolumeStoreTest, StartsWithTheRootVolumeSelected) {
    system_.mountTable(std::string(dataLine) + rootLine);
    VolumeStore store(system_.enumerator());
    EXPECT_THAT(mounts(store), testing::ElementsAre("/", "/mnt/data"));
    ASSERT_TRUE(store.selectedVolume());
    EXPECT_EQ(*store.selectedVolume(), store.volumes().front());
}

TEST_F(VolumeStoreTest, SignalsOnlyRealChanges) {
    system_.mountTable(std::string(rootLine) + dataLine);
    VolumeStore store(system_.enumerator());
    store.setSelectedVolume(store.volumes()[1]);
    watch(store);

    store.refresh();
    EXPECT_EQ(volumesChanges_, 0);
    EXPECT_EQ(selectionChanges_, 0);

    system_.stats("/mnt/data", {4096, 100, 49});
    store.refresh();
    EXPECT_EQ(volumesChanges_, 1);
    EXPECT_EQ(selectionChanges_, 1);
    EXPECT_EQ(store.selectedVolume()->freeBytes, 49u * 4096);

    store.setSelectedVolume(store.volumes()[1]);  // the same record again
    EXPECT_EQ(selectionChanges_, 1);
}

// A statvfs that does not answer (a network mount whose server went away) never holds the
// store: the volume is listed at once without its space, asked only once however often the list
// is read, and listed with its space once the answer comes. A store that goes meanwhile waits
// for nothing.
TEST_F(VolumeStoreTest, AVolumeWhoseSpaceIsLateIsListedWithoutItUntilItComes) {
    system_.mountTable(std::string(rootLine) + dataLine);
    system_.hang("/mnt/data");
    auto gone = std::make_unique<VolumeStore>(system_.enumerator());
    gone.reset();
    VolumeStore store(system_.enumerator());
    ASSERT_THAT(mounts(store), testing::ElementsAre("/", "/mnt/data"));
    EXPECT_TRUE(store.volumes()[0].spaceKnown);
    EXPECT_FALSE(store.volumes()[1].spaceKnown);
    store.refresh();
    EXPECT_FALSE(store.volumes()[1].spaceKnown);
    EXPECT_EQ(system_.statCalls("/mnt/data"), 2);  // one for each store

    system_.answer("/mnt/data");
    EXPECT_TRUE(waitUntil([&] { return store.volumes()[1].spaceKnown; }, std::chrono::seconds(5)));
    EXPECT_EQ(store.volumes()[1].freeBytes, 50u * 4096);
}

TEST_F(VolumeStoreTest, SelectionFollowsItsMountThroughMountsAndUnmounts) {
    system_.mountTable(std::string(rootLine) + dataLine);
    VolumeStore store(system_.enumerator());
    store.setSelectedVolume(store.volumes()[1]);

    system_.mountTable(std::string(rootLine) + backupLine + dataLine);
    store.refresh();
    EXPECT_THAT(mounts(store), testing::ElementsAre("/", "/mnt/backup", "/mnt/data"));
    EXPECT_EQ(store.selectedVolume()->mountURL, "/mnt/data");

    system_.mountTable(std::string(rootLine) + backupLine);
    store.refresh();
    EXPECT_EQ(store.selectedVolume()->mountURL, "/");

    system_.unreadable("/");
    system_.mountTable("");
    store.refresh();
    EXPECT_TRUE(store.volumes().empty());
    EXPECT_FALSE(store.selectedVolume());
}


bool lists(const VolumeStore& store, const std::string& mountPoint) {
    const auto& volumes = store.volumes();
    return std::any_of(volumes.begin(), volumes.end(),
                       [&](const VolumeInfo& v) { return v.mountURL == mountPoint; });
}

TEST(LiveVolumeStoreTest, FollowsALoopVolumeBeingMountedAndUnmounted) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a loop volume needs root";
    application();
    VolumeStore store;
    auto released = std::make_unique<VolumeStore>();
    released.reset();  // its notifications must come to nothing from now on

    test::LoopVolume volume;
    ASSERT_TRUE(volume.mounted()) << volume.why();
    EXPECT_TRUE(
        waitUntil([&] { return lists(store, volume.mountPoint()); }, std::chrono::seconds(1)));
    volume.unmount();
    ASSERT_FALSE(volume.mounted());
    EXPECT_TRUE(
        waitUntil([&] { return !lists(store, volume.mountPoint()); }, std::chrono::seconds(1)));
}

}  // namespace
}  // namespace plovermarch
