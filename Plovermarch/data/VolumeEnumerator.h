#pragma once
// Lists the mounted volumes a benchmark can target, in sidebar order: the root volume, mounts
// of real block devices and network file systems. Pseudo and system mounts are hidden, and a
// device mounted more than once (bind mounts, subvolumes) is listed once. Reads
// <proc>/self/mountinfo, statvfs, <sys> and <dev>/disk/by-label afresh on every call and
// caches nothing. A copyable value; safe on any thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/MountTable.h"
#include "data/VolumeInfo.h"

namespace plovermarch {

// The statvfs figures discovery uses.
struct FileSystemStats {
    std::uint64_t fragmentSize = 0;     // f_frsize
    std::uint64_t blocks = 0;           // f_blocks
    std::uint64_t availableBlocks = 0;  // f_bavail
};

// What statfs and stat say of "/" itself.
struct RootFileSystem {
    std::uint32_t typeMagic = 0;  // statfs f_type
    std::string deviceNumber;     // st_dev as "major:minor"
};

// Where discovery looks; the defaults are the running system. Tests point them at fake trees.
struct VolumeSources {
    std::filesystem::path procRoot = "/proc";
    std::filesystem::path sysRoot = "/sys";
    std::filesystem::path devRoot = "/dev";
    // statvfs of a mount point; none when it fails.
    std::function<std::optional<FileSystemStats>(const std::string& mountPoint)> statFileSystem;
    // For a mount table that does not list "/"; none when it cannot be read.
    std::function<std::optional<RootFileSystem>()> describeRoot;
};

class VolumeEnumerator {
public:
    VolumeEnumerator();  // the running system
    explicit VolumeEnumerator(VolumeSources sources);

    // Never fails: what cannot be read is left out; an unreadable mount table gives no volumes.
    std::vector<VolumeInfo> volumes() const;

    // The record of one mount, none when statvfs fails on it.
    std::optional<VolumeInfo> makeInfo(const MountEntry& mount) const;

    // Whether a is shown before b: root, internal, external, then network volumes, each class
    // by name in the localized case-insensitive order.
    static bool sortPrecedes(const VolumeInfo& a, const VolumeInfo& b);

    // The mount table whose changes mean a volume came or went.
    std::filesystem::path mountInfoPath() const { return sources_.procRoot / "self" / "mountinfo"; }

private:
    std::vector<MountEntry> listedMounts(std::vector<MountEntry> table) const;
    std::optional<std::string> deviceKey(const MountEntry& mount) const;
    MountEntry unlistedRoot() const;

    VolumeSources sources_;
};

}  // namespace plovermarch
