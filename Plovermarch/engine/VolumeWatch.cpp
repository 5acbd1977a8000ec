#include "engine/VolumeWatch.h"

#include <sys/stat.h>

#include <cerrno>
#include <sstream>

#include "engine/MountLookup.h"

namespace plovermarch {

namespace {

bool listsOption(const std::string& options, const std::string& wanted) {
    std::istringstream list(options);
    for (std::string option; std::getline(list, option, ',');) {
        if (option == wanted) return true;
    }
    return false;
}

// Read-only by the mount, by the file system (errors=remount-ro), or because the file system
// stopped writing after an error (an aborted ext4 journal) while it still calls itself rw.
bool turnedReadOnly(const MountEntry& mount) {
    return listsOption(mount.mountOptions, "ro") || listsOption(mount.superOptions, "ro") ||
           listsOption(mount.superOptions, "emergency_ro");
}

}  // namespace

std::optional<int> volumeFailure(const std::string& mountPath, std::uint64_t device) {
    struct stat info {};
    if (::stat(mountPath.c_str(), &info) != 0 || info.st_dev != device) return ENODEV;
    const std::optional<MountEntry> mount = mountHolding(mountPath);
    if (mount && turnedReadOnly(*mount)) return EROFS;
    return std::nullopt;
}

VolumeWatch::VolumeWatch(std::string mountPath, std::uint64_t device, RunControl& control)
    : thread_(interval, [mountPath = std::move(mountPath), device, &control] {
          if (const auto error = volumeFailure(mountPath, device)) control.failWith(*error);
      }) {}

}  // namespace plovermarch
