#include <gmock/gmock.h>

#include "data/VolumeEnumerator.h"
#include "support/FakeVolumeSystem.h"
#include "support/TempFolder.h"

namespace plovermarch {

namespace {

using test::ataDisk;
using test::FakeVolumeSystem;
using test::usbDisk;

VolumeInfo volume(std::string mount, std::string bsd, std::string name, std::string type,
                  std::uint64_t total, std::uint64_t free, bool removable, bool network) {
    return {std::move(mount), std::move(bsd), std::move(name),       std::move(type), total, free,
            removable,        network,        !removable && !network};
}

TEST(VolumeEnumeratorTest, ListsRealVolumesOnceInSidebarOrder) {
    FakeVolumeSystem system;
    system.mountTable(
        "21 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
        "22 21 0:5 / /proc rw,nosuid - proc proc rw\n"
        "23 21 0:20 / /run rw - tmpfs tmpfs rw,mode=755\n"
        "24 21 8:1 / /boot/efi rw - vfat /dev/sda1 rw\n"
        "25 21 0:21 / /tmp rw - tmpfs tmpfs rw\n"
        "30 21 8:17 / /media/My\\040Disk rw - exfat /dev/sdb1 rw\n"
        "31 21 8:2 /home /srv/home-bind rw - ext4 /dev/sda2 rw\n"
        "32 21 8:33 / /mnt/data rw - ext4 /dev/sdc1 rw\n"
        "33 21 0:40 / /mnt/nas rw - nfs4 nas:/export/media rw,vers=4.2\n"
        "34 21 0:41 /@snapshots /mnt/snapshots rw - btrfs /dev/sdd rw\n"
        "35 21 0:41 / /mnt/pool rw - btrfs /dev/sdd rw\n"
        "36 21 8:65 / /mnt/gone rw - ext4 /dev/sde1 rw\n"
        "37 21 7:0 / /mnt/banana rw - ext4 /dev/loop1 rw\n"
        "38 21 7:1 / /mnt/apple rw - ext4 /dev/loop0 rw\n"
        "39 21 254:0 / /mnt/vault rw - xfs /dev/mapper/vault rw\n"
        "40 21 0:42 / /mnt/Archive rw - cifs //srv/archive rw\n"
        "41 32 8:81 / /mnt/data rw - ext4 /dev/sdf1 rw\n"
        "42 23 8:97 / /run/media/ann/Stick rw - vfat /dev/sdg1 rw\n"
        "43 21 8:113 / /mnt/Cellar\vDoor rw - ext4 /dev/sdh1 rw\n"  // the kernel leaves \v as is
        "malformed line\n");
    system.blockDevice("sda", "sda2", ataDisk, false);
    system.blockDevice("sda", "sda1", ataDisk, false);
    system.blockDevice("sdb", "sdb1", usbDisk, false);
    system.blockDevice("sdc", "sdc1", ataDisk, false);
    system.blockDevice("sdd", "", ataDisk, true);
    system.blockDevice("sde", "sde1", ataDisk, false);
    system.blockDevice("sdf", "sdf1", ataDisk, false);
    system.blockDevice("sdg", "sdg1", usbDisk, false);
    system.blockDevice("sdh", "sdh1", ataDisk, false);
    system.blockDevice("loop0", "", "devices/virtual/block", false);
    system.blockDevice("loop1", "", "devices/virtual/block", false);
    system.blockDevice("dm-0", "", "devices/virtual/block", false);
    system.devLink("mapper/vault", "../dm-0");
    system.label("Photos\\x202024", "sdb1");
    system.label("Banana", "loop1");
    for (const char* mount :
         {"/", "/proc", "/run", "/boot/efi", "/tmp", "/media/My Disk", "/srv/home-bind", "/mnt/nas",
          "/mnt/snapshots", "/mnt/pool", "/mnt/banana", "/mnt/apple", "/mnt/vault", "/mnt/Archive",
          "/run/media/ann/Stick", "/mnt/Cellar\vDoor"}) {
        system.stats(mount, {4096, 1000, 250});
    }
    system.stats("/mnt/data", {0, 1000, 10});  // no fragment size: 512-byte blocks

    EXPECT_THAT(
        system.enumerator().volumes(),
        testing::ElementsAre(
            volume("/", "sda2", "Root", "ext4", 4096000, 1024000, false, false),
            volume("/mnt/apple", "loop0", "apple", "ext4", 4096000, 1024000, false, false),
            volume("/mnt/banana", "loop1", "Banana", "ext4", 4096000, 1024000, false, false),
            volume("/mnt/Cellar\vDoor", "sdh1", "Cellar\vDoor", "ext4", 4096000, 1024000, false,
                   false),
            volume("/mnt/data", "sdf1", "data", "ext4", 512000, 5120, false, false),
            volume("/mnt/vault", "mapper/vault", "vault", "xfs", 4096000, 1024000, false, false),
            volume("/media/My Disk", "sdb1", "Photos 2024", "exfat", 4096000, 1024000, true, false),
            volume("/mnt/pool", "sdd", "pool", "btrfs", 4096000, 1024000, true, false),
            volume("/run/media/ann/Stick", "sdg1", "Stick", "vfat", 4096000, 1024000, true, false),
            volume("/mnt/Archive", "//srv/archive", "Archive", "cifs", 4096000, 1024000, false,
                   true),
            volume("/mnt/nas", "nas:/export/media", "nas", "nfs4", 4096000, 1024000, false, true)));
}

TEST(VolumeEnumeratorTest, InsertsTheRootVolumeOnlyWhenItCanBeRead) {
    struct Case {
        const char* name;
        bool tableReadable;
        bool rootReadable;
        std::vector<std::string> expectedMounts;
    };
    const Case cases[] = {
        {"root missing from the table is inserted first", true, true, {"/", "/mnt/data"}},
        {"root that statvfs cannot read is left out", true, false, {"/mnt/data"}},
        {"no mount table gives no volumes, not even root", false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeVolumeSystem system;
        if (c.tableReadable) system.mountTable("32 21 8:33 / /mnt/data rw - ext4 /dev/sdc1 rw\n");
        system.blockDevice("sdc", "sdc1", ataDisk, false);
        system.stats("/mnt/data", {4096, 10, 5});
        if (c.rootReadable) system.stats("/", {4096, 10, 5});

        std::vector<std::string> mounts;
        for (const auto& v : system.enumerator().volumes()) mounts.push_back(v.mountURL);
        EXPECT_EQ(mounts, c.expectedMounts);
    }
}

// A chroot or container whose mount table leaves "/" out: the root's record says what the
// system says of "/" itself.
TEST(VolumeEnumeratorTest, UnlistedRootTakesItsTypeAndDeviceFromTheSystem) {
    struct Case {
        const char* name;
        std::optional<RootFileSystem> description;
        VolumeInfo expected;
    };
    const Case cases[] = {
        {"ext4 on a partition of a virtual disk", RootFileSystem{0xEF53, "254:1"},
         volume("/", "vda1", "Root", "ext4", 40960, 20480, false, false)},
        {"btrfs on a USB disk", RootFileSystem{0x9123683E, "8:17"},
         volume("/", "sdb1", "Root", "btrfs", 40960, 20480, true, false)},
        {"an overlay with no block device", RootFileSystem{0x794C7630, "0:52"},
         volume("/", "", "Root", "overlay", 40960, 20480, false, false)},
        {"a type of no common name", RootFileSystem{0x12345678, "254:1"},
         volume("/", "vda1", "Root", "", 40960, 20480, false, false)},
        {"nothing readable of the root", std::nullopt,
         volume("/", "", "Root", "", 40960, 20480, false, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeVolumeSystem system;
        system.mountTable("");
        system.blockDevice("vda", "vda1", "devices/pci0000:00/0000:00:02.0/virtio1/block", false);
        system.deviceNumber("254:1", "vda1");
        system.blockDevice("sdb", "sdb1", usbDisk, false);
        system.deviceNumber("8:17", "sdb1");
        system.stats("/", {4096, 10, 5});
        system.rootDescription(c.description);
        EXPECT_THAT(system.enumerator().volumes(), testing::ElementsAre(c.expected));
    }
}

TEST(VolumeEnumeratorTest, UnlistedRootOfThisSystemMatchesItsMountTableEntry) {
    const std::vector<VolumeInfo> listed = VolumeEnumerator().volumes();
    ASSERT_FALSE(listed.empty());
    const VolumeInfo& root = listed.front();
    // Where the type's number has one name and st_dev is the block device itself.
    if (root.filesystemType != "ext4" && root.filesystemType != "xfs") {
        GTEST_SKIP() << "root is " << root.filesystemType;
    }
    test::TempFolder proc;
    test::writeTextFile(proc / "self/mountinfo", "");
    VolumeSources sources;
    sources.procRoot = proc.path();
    const std::vector<VolumeInfo> unlisted = VolumeEnumerator(sources).volumes();
    ASSERT_EQ(unlisted.size(), 1u);
    EXPECT_EQ(unlisted[0].filesystemType, root.filesystemType);
    EXPECT_EQ(unlisted[0].bsdName, root.bsdName);
    EXPECT_EQ(unlisted[0].isRemovable, root.isRemovable);
}

TEST(VolumeEnumeratorTest, SortsByClassThenByNameIgnoringCase) {
    auto named = [](std::string mount, std::string name, bool internal, bool network) {
        VolumeInfo v;
        v.mountURL = std::move(mount);
        v.displayName = std::move(name);
        v.isInternal = internal;
        v.isNetwork = network;
        return v;
    };
    const VolumeInfo root = named("/", "zzz", true, false);
    const VolumeInfo internalB = named("/b", "B", true, false);
    const VolumeInfo internalLowerA = named("/a", "a", true, false);
    const VolumeInfo internalUpperA = named("/A", "A", true, false);
    const VolumeInfo internalAndNotLocal = named("/n", "n", true, true);
    const VolumeInfo externalA = named("/e", "a", false, false);
    const VolumeInfo networkA = named("/s", "a", false, true);
    struct Case {
        const VolumeInfo& a;
        const VolumeInfo& b;
        bool precedes;
    };
    const Case cases[] = {
        {root, internalLowerA, true},
        {internalLowerA, root, false},
        {internalLowerA, internalB, true},
        {internalB, internalLowerA, false},
        {internalLowerA, internalUpperA, false},
        {internalUpperA, internalLowerA, false},
        {internalB, externalA, true},
        {externalA, networkA, true},
        {internalAndNotLocal, externalA, true},
        {networkA, externalA, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.mountURL + " before " + c.b.mountURL);
        EXPECT_EQ(VolumeEnumerator::sortPrecedes(c.a, c.b), c.precedes);
    }
}

}  // namespace
}  // namespace plovermarch
