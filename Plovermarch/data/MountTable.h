#pragma once
// The lines of /proc/<pid>/mountinfo that discovery needs, with the kernel's octal escapes
// ("\040" for a space) decoded. Pure; safe on any thread.

#include <string>
#include <string_view>
#include <vector>

namespace plovermarch {

struct MountEntry {
    std::string root;  // the folder of the file system that is mounted here ("/" for all)
    std::string mountPoint;
    std::string fsType;
    std::string source;          // "/dev/sda1", "server:/export", "tmpfs"
    std::string deviceNumber{};  // st_dev as "major:minor"; major 0 without a block device
    std::string mountOptions{};  // of this mount: "rw,relatime"
    std::string superOptions{};  // of the file system: "rw,abort,emergency_ro" after ext4 aborts
};

// Malformed lines are skipped.
std::vector<MountEntry> parseMountInfo(std::string_view text);

}  // namespace plovermarch
