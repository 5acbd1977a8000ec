#pragma once
// Lists the mounted volumes a benchmark can target, in sidebar order: the root volume, mounts
// of real block devices and network file systems. Pseudo and system mounts are hidden, and a
// device mounted more than once (bind mounts, subvolumes) is listed once. Reads
// <proc>/self/mountinfo, statvfs, <sys> and <dev>/disk/by-label afresh on every call and
// caches nothing. A copyable value; safe on any thread.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/FileSystemStats.h"
#include "data/MountTable.h"
#include "data/VolumeInfo.h"

namespace plovermarch {

class BoundedStatsReader;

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
    // statvfs of a mount point; none when it fails. May block (a network mount whose server
    // went away), unless the enumerator is boundedBy() a wait. By default asked by a child
    // process (ChildProcessStatfs.h), so a call that never ends holds no thread of ours.
    std::function<std::optional<FileSystemStats>(const std::string& mountPoint)> statFileSystem;
    // For a mount table that does not list "/"; none when it cannot be read.
    std::function<std::optional<RootFileSystem>()> describeRoot;
};

class VolumeEnumerator {
public:
    VolumeEnumerator();  // the running system
    explicit VolumeEnumerator(VolumeSources sources);

    // A copy that waits at most `bound` for each statvfs (BoundedStatsReader.h): a volume whose
    // answer is late is listed without its space, and `lateAnswered` is called (on another
    // thread) once the answer came, for a new listing to show it. Copies share the waits.
    VolumeEnumerator boundedBy(std::chrono::milliseconds bound,
                               std::function<void()> lateAnswered) const;

    // Never fails: what cannot be read is left out; an unreadable mount table gives no volumes.
    std::vector<VolumeInfo> volumes() const;

    // Whether a is shown before b: root, internal, external, then network volumes, each class
    // by name in the localized case-insensitive order.
    static bool sortPrecedes(const VolumeInfo& a, const VolumeInfo& b);

    // The mount table whose changes mean a volume came or went.
    std::filesystem::path mountInfoPath() const { return sources_.procRoot / "self" / "mountinfo"; }

private:
    std::vector<MountEntry> listedMounts(std::vector<MountEntry> table) const;
    std::optional<std::string> deviceKey(const MountEntry& mount) const;
    MountEntry unlistedRoot() const;
    // The statvfs answers of the mounts, in their order.
    std::vector<StatsAnswer> statsOf(const std::vector<MountEntry>& mounts) const;
    // The record of one mount, none when statvfs failed on it; without its space when late.
    std::optional<VolumeInfo> makeInfo(const MountEntry& mount, const StatsAnswer& stats) const;

    VolumeSources sources_;
    std::shared_ptr<BoundedStatsReader> boundedStats_;  // none: statvfs is waited for
};

}  // namespace plovermarch
