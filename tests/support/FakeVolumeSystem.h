#pragma once
// A fake /proc, /sys and /dev in a temp folder, with statvfs answers per mount point, for
// running volume discovery on a machine of the test's making.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <ostream>
#include <string>
#include <string_view>

#include "data/VolumeEnumerator.h"
#include "support/TempFolder.h"

namespace plovermarch {

inline void PrintTo(const VolumeInfo& v, std::ostream* out) {
    *out << "{" << v.mountURL << ", " << v.bsdName << ", \"" << v.displayName << "\", "
         << v.filesystemType << ", " << v.totalBytes << ", " << v.freeBytes
         << (v.isRemovable ? ", removable" : "") << (v.isNetwork ? ", network" : "")
         << (v.isInternal ? ", internal" : "") << "}";
}

namespace test {

namespace fs = std::filesystem;

inline constexpr auto ataDisk =
    "devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block";
inline constexpr auto usbDisk =
    "devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block";

class FakeVolumeSystem {
public:
    const fs::path& root() const { return root_.path(); }

    void mountTable(std::string_view text) { writeTextFile(root_ / "proc/self/mountinfo", text); }

    // A disk (and a partition of it when `partition` is given) under `bus`.
    void blockDevice(const std::string& disk, const std::string& partition, const char* bus,
                     bool removableFlag) {
        fs::path diskFolder = root_ / "sys" / bus / disk;
        writeTextFile(diskFolder / "removable", removableFlag ? "1\n" : "0\n");
        fs::path device = diskFolder;
        if (!partition.empty()) {
            device = diskFolder / partition;
            writeTextFile(device / "partition", "1\n");
        }
        std::string name = partition.empty() ? disk : partition;
        fs::create_directories(root_ / "sys/class/block");
        fs::create_symlink(fs::path("../..") / fs::relative(device, root_ / "sys"),
                           root_ / "sys/class/block" / name);
        writeTextFile(root_ / "dev" / name, "");
    }

    void label(const std::string& escapedLabel, const std::string& device) {
        fs::create_directories(root_ / "dev/disk/by-label");
        fs::create_symlink("../../" + device, root_ / "dev/disk/by-label" / escapedLabel);
    }

    void devLink(const std::string& node, const std::string& target) {
        fs::create_directories((root_ / "dev" / node).parent_path());
        fs::create_symlink(target, root_ / "dev" / node);
    }

    // The "major:minor" entry of a block device named by blockDevice().
    void deviceNumber(const std::string& number, const std::string& name) {
        fs::create_directories(root_ / "sys/dev/block");
        fs::create_symlink("../../class/block/" + name, root_ / "sys/dev/block" / number);
    }

    // What "/" says of itself when the mount table leaves it out; by default nothing.
    void rootDescription(std::optional<RootFileSystem> description) {
        *rootDescription_ = std::move(description);
    }

    // Also changes what enumerators made earlier see.
    void stats(const std::string& mountPoint, FileSystemStats s) {
        std::lock_guard guard(stats_->lock);
        stats_->figures[mountPoint] = s;
    }
    void unreadable(const std::string& mountPoint) {
        std::lock_guard guard(stats_->lock);
        stats_->figures.erase(mountPoint);
    }

    // statvfs of the mount point waits, as on a network mount whose server went away, until
    // answer() is called (or, so that a test never hangs, for 30 seconds).
    void hang(const std::string& mountPoint) {
        std::lock_guard guard(stats_->lock);
        stats_->hanging.insert(mountPoint);
    }
    void answer(const std::string& mountPoint) {
        std::lock_guard guard(stats_->lock);
        stats_->hanging.erase(mountPoint);
        stats_->answered.notify_all();
    }
    // How often statvfs was called on the mount point.
    int statCalls(const std::string& mountPoint) const {
        std::lock_guard guard(stats_->lock);
        return stats_->calls[mountPoint];
    }

    VolumeEnumerator enumerator() const {
        return VolumeEnumerator(VolumeSources{
            root_ / "proc", root_ / "sys", root_ / "dev",
            [stats = stats_](const std::string& mountPoint) { return stats->stat(mountPoint); },
            [description = rootDescription_] { return *description; }});
    }

private:
    // What statvfs answers, from whichever thread asks.
    struct Stats {
        mutable std::mutex lock;
        std::condition_variable answered;
        std::map<std::string, FileSystemStats> figures;
        std::set<std::string> hanging;
        mutable std::map<std::string, int> calls;

        std::optional<FileSystemStats> stat(const std::string& mountPoint) {
            std::unique_lock guard(lock);
            ++calls[mountPoint];
            answered.wait_for(guard, std::chrono::seconds(30),
                              [&] { return !hanging.contains(mountPoint); });
            auto found = figures.find(mountPoint);
            if (found == figures.end()) return std::nullopt;
            return found->second;
        }
    };

    TempFolder root_;
    std::shared_ptr<Stats> stats_ = std::make_shared<Stats>();
    std::shared_ptr<std::optional<RootFileSystem>> rootDescription_ =
        std::make_shared<std::optional<RootFileSystem>>();
};

}  // namespace test
}  // namespace plovermarch
