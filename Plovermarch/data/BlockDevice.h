#pragma once
// What sysfs and udev's /dev/disk/by-label say about the block device behind a mount.
// Reads the given trees afresh on each call; safe on any thread.

#include <filesystem>
#include <optional>
#include <string>

namespace plovermarch {

// The kernel name ("sdb1", "dm-0") of a mount source such as "/dev/sdb1" or
// "/dev/mapper/data", when sysfs knows it as a block device; none for any other source.
std::optional<std::string> blockDeviceName(const std::string& source,
                                           const std::filesystem::path& devRoot,
                                           const std::filesystem::path& sysRoot);

// The kernel name of the block device with that "major:minor" number, when sysfs has one.
std::optional<std::string> blockDeviceNameOfNumber(const std::string& deviceNumber,
                                                   const std::filesystem::path& sysRoot);

// The disk's "removable" flag, or a disk on a USB or MMC bus.
bool isRemovableDevice(const std::string& kernelName, const std::filesystem::path& sysRoot);

// The file-system label udev found on the device, with its "\x20" escapes decoded.
std::optional<std::string> fileSystemLabel(const std::string& kernelName,
                                           const std::filesystem::path& devRoot);

}  // namespace plovermarch
