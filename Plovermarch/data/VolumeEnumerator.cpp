#include "data/VolumeEnumerator.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>

#include <QCollator>
#include <QString>
#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <string_view>
#include <utility>

#include "data/AtomicFile.h"
#include "data/BlockDevice.h"
#include "data/BoundedStatsReader.h"
#include "data/ChildProcessStatfs.h"
#include "data/NumberText.h"

namespace plovermarch {

namespace {

constexpr std::array<std::string_view, 10> networkTypes = {
    "nfs", "nfs4", "cifs",       "smb3",           "smbfs",
    "afs", "ceph", "fuse.sshfs", "fuse.glusterfs", "fuse.rclone"};

// Folders of the system itself; removable media mounted below /run/media stay visible.
constexpr std::array<std::string_view, 7> systemFolders = {"/boot", "/efi", "/proc", "/sys",
                                                           "/dev",  "/run", "/snap"};

bool isNetworkType(const std::string& fsType) {
    return std::find(networkTypes.begin(), networkTypes.end(), fsType) != networkTypes.end();
}

bool isAtOrBelow(const std::string& path, std::string_view folder) {
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

bool isSystemMountPoint(const std::string& mountPoint) {
    if (isAtOrBelow(mountPoint, "/run/media")) return false;
    return std::any_of(systemFolders.begin(), systemFolders.end(),
                       [&](std::string_view folder) { return isAtOrBelow(mountPoint, folder); });
}

std::optional<RootFileSystem> describeRootOfThisSystem() {
    struct statfs fileSystem {};
    struct stat folder {};
    if (::statfs("/", &fileSystem) != 0 || ::stat("/", &folder) != 0) return std::nullopt;
    return RootFileSystem{
        static_cast<std::uint32_t>(fileSystem.f_type),
        formatInteger(major(folder.st_dev)) + ":" + formatInteger(minor(folder.st_dev))};
}

// The names mountinfo gives the file systems a root is commonly on, by statfs number.
// ext2, ext3 and ext4 share one number; today's systems run ext4.
std::string_view fileSystemTypeName(std::uint32_t magic) {
    static constexpr std::array<std::pair<std::uint32_t, std::string_view>, 14> names = {{
        {0xEF53, "ext4"},
        {0x9123683E, "btrfs"},
        {0x58465342, "xfs"},
        {0xF2F52010, "f2fs"},
        {0x2FC12FC1, "zfs"},
        {0xCA451A4E, "bcachefs"},
        {0x794C7630, "overlay"},
        {0x01021994, "tmpfs"},
        {0x858458F6, "ramfs"},
        {0x73717368, "squashfs"},
        {0x4D44, "vfat"},
        {0x2011BAB0, "exfat"},
        {0x6969, "nfs"},
        {0xFF534D42, "cifs"},
    }};
    for (const auto& [number, name] : names) {
        if (number == magic) return name;
    }
    return {};
}

int orderClass(const VolumeInfo& volume) {
    if (volume.mountURL == "/") return 0;
    if (volume.isInternal) return 1;
    return volume.isNetwork ? 3 : 2;
}

// Of several mounts of one device, the root volume wins, then the mount of the file system's
// top folder, then the first listed.
int mountPreference(const MountEntry& mount) {
    if (mount.mountPoint == "/") return 0;
    return mount.root == "/" ? 1 : 2;
}

std::string lastPathComponent(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The boot volume always has a name on screen; an unlabelled root gets the same one a run's
// result records, so the sidebar and the history agree.
std::string unlabelledName(const std::string& mountPoint) {
    if (mountPoint == "/") return "Root";
    std::string last = lastPathComponent(mountPoint);
    return last.empty() ? mountPoint : last;
}

}  // namespace

VolumeEnumerator::VolumeEnumerator() : VolumeEnumerator(VolumeSources{}) {}

VolumeEnumerator::VolumeEnumerator(VolumeSources sources) : sources_(std::move(sources)) {
    if (!sources_.statFileSystem) sources_.statFileSystem = statvfsInChildProcess;
    if (!sources_.describeRoot) sources_.describeRoot = describeRootOfThisSystem;
}

std::vector<VolumeInfo> VolumeEnumerator::volumes() const {
    auto table = readWholeFile(mountInfoPath());
    if (!table) return {};
    std::vector<MountEntry> mounts = listedMounts(parseMountInfo(table.value()));
    bool rootListed = std::any_of(mounts.begin(), mounts.end(),
                                  [](const MountEntry& m) { return m.mountPoint == "/"; });
    if (!rootListed) mounts.insert(mounts.begin(), unlistedRoot());
    const std::vector<StatsAnswer> stats = statsOf(mounts);
    std::vector<VolumeInfo> volumes;
    for (std::size_t i = 0; i < mounts.size(); ++i) {
        if (auto info = makeInfo(mounts[i], stats[i])) volumes.push_back(std::move(*info));
    }
    std::stable_sort(volumes.begin(), volumes.end(), sortPrecedes);
    return volumes;
}

std::vector<MountEntry> VolumeEnumerator::listedMounts(std::vector<MountEntry> table) const {
    // A mount point mounted over shows only its last mount.
    std::map<std::string, std::size_t> lastAt;
    for (std::size_t i = 0; i < table.size(); ++i) lastAt[table[i].mountPoint] = i;

    std::vector<MountEntry> listed;
    std::map<std::string, std::size_t> listedByDevice;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const MountEntry& mount = table[i];
        if (lastAt[mount.mountPoint] != i) continue;
        auto key = deviceKey(mount);
        if (!key) continue;
        auto [found, isNew] = listedByDevice.try_emplace(*key, listed.size());
        if (isNew) {
            listed.push_back(mount);
        } else if (mountPreference(mount) < mountPreference(listed[found->second])) {
            listed[found->second] = mount;
        }
    }
    return listed;
}

// What tells the devices apart, none for a mount that is not listed.
std::optional<std::string> VolumeEnumerator::deviceKey(const MountEntry& mount) const {
    if (isNetworkType(mount.fsType)) return "network " + mount.source;
    auto device = blockDeviceName(mount.source, sources_.devRoot, sources_.sysRoot);
    if (mount.mountPoint == "/") return device ? "block " + *device : "root";
    if (!device || isSystemMountPoint(mount.mountPoint)) return std::nullopt;
    return "block " + *device;
}

// "/" as the system describes it when the mount table leaves it out (a chroot, some
// containers): the type's name from its statfs number, the source from its device number.
MountEntry VolumeEnumerator::unlistedRoot() const {
    MountEntry root{"/", "/", "", ""};
    const std::optional<RootFileSystem> described = sources_.describeRoot();
    if (!described) return root;
    root.fsType = fileSystemTypeName(described->typeMagic);
    root.deviceNumber = described->deviceNumber;
    if (auto device = blockDeviceNameOfNumber(described->deviceNumber, sources_.sysRoot)) {
        root.source = "/dev/" + *device;
    }
    return root;
}

VolumeEnumerator VolumeEnumerator::boundedBy(std::chrono::milliseconds bound,
                                             std::function<void()> lateAnswered) const {
    VolumeEnumerator bounded = *this;
    bounded.boundedStats_ = std::make_shared<BoundedStatsReader>(sources_.statFileSystem, bound,
                                                                 std::move(lateAnswered));
    return bounded;
}

std::vector<StatsAnswer> VolumeEnumerator::statsOf(const std::vector<MountEntry>& mounts) const {
    std::vector<std::string> mountPoints;
    for (const MountEntry& mount : mounts) mountPoints.push_back(mount.mountPoint);
    if (boundedStats_) return boundedStats_->read(mountPoints);
    std::vector<StatsAnswer> answers;
    for (const std::string& mountPoint : mountPoints) {
        const auto figures = sources_.statFileSystem(mountPoint);
        answers.push_back(figures ? StatsAnswer{StatsAnswer::Kind::figures, *figures}
                                  : StatsAnswer{StatsAnswer::Kind::failed, {}});
    }
    return answers;
}

std::optional<VolumeInfo> VolumeEnumerator::makeInfo(const MountEntry& mount,
                                                     const StatsAnswer& stats) const {
    if (stats.kind == StatsAnswer::Kind::failed) return std::nullopt;

    VolumeInfo info;
    info.mountURL = mount.mountPoint;
    info.bsdName = mount.source.starts_with("/dev/") ? mount.source.substr(5) : mount.source;
    info.filesystemType = mount.fsType;
    info.spaceKnown = stats.kind == StatsAnswer::Kind::figures;
    if (info.spaceKnown) {
        const FileSystemStats& figures = stats.figures;
        const std::uint64_t blockSize = figures.fragmentSize == 0 ? 512 : figures.fragmentSize;
        info.totalBytes = blockSize * figures.blocks;
        info.freeBytes = blockSize * figures.availableBlocks;
    }
    info.isNetwork = isNetworkType(mount.fsType);
    auto device = info.isNetwork
                      ? std::nullopt
                      : blockDeviceName(mount.source, sources_.devRoot, sources_.sysRoot);
    auto label = device ? fileSystemLabel(*device, sources_.devRoot) : std::nullopt;
    info.displayName = label ? *label : unlabelledName(mount.mountPoint);
    info.isRemovable = device && isRemovableDevice(*device, sources_.sysRoot);
    info.isInternal = !info.isNetwork && !info.isRemovable;
    return info;
}

bool VolumeEnumerator::sortPrecedes(const VolumeInfo& a, const VolumeInfo& b) {
    int classA = orderClass(a);
    int classB = orderClass(b);
    if (classA != classB) return classA < classB;
    thread_local QCollator collator = [] {
        QCollator made;
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator.compare(QString::fromStdString(a.displayName),
                            QString::fromStdString(b.displayName)) < 0;
}

}  // namespace plovermarch
