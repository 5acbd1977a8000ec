#pragma once
// One mounted volume. Identity (lists, selection) is mountURL alone; equality takes every
// field, so a changed reading of the same volume is a different value.

#include <cstdint>
#include <string>

namespace plovermarch {

struct VolumeInfo {
    std::string mountURL;         // absolute mount path, standardized ("/", "/media/usb")
    std::string bsdName;          // mount source without "/dev/"; a network share kept whole
    std::string displayName;
    std::string filesystemType;
    std::uint64_t totalBytes = 0;
    std::uint64_t freeBytes = 0;
    bool isRemovable = false;
    bool isNetwork = false;
    bool isInternal = true;
    // False while statvfs has not answered (a network mount whose server went away): the sizes
    // are then 0 and mean nothing.
    bool spaceKnown = true;

    bool operator==(const VolumeInfo&) const = default;
};

}  // namespace plovermarch
