#pragma once
// A volume record for tests and snapshots: an internal ext4 volume with the given sizes.

#include <cstdint>
#include <string>

#include "data/VolumeInfo.h"

namespace plovermarch {

inline VolumeInfo testVolume(std::string mountPath, std::string name, std::uint64_t totalBytes = 0,
                             std::uint64_t freeBytes = 0) {
    VolumeInfo volume;
    volume.mountURL = std::move(mountPath);
    volume.displayName = std::move(name);
    volume.filesystemType = "ext4";
    volume.totalBytes = totalBytes;
    volume.freeBytes = freeBytes;
    return volume;
}

}  // namespace plovermarch
