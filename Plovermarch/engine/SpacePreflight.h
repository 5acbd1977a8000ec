#pragma once
// Whether the volume has room for the test file beside a safety margin of free space (the
// headroom): the asked-for size, a smaller one, or none. Only reads; safe from any thread.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/SystemRoots.h"

namespace plovermarch {

inline constexpr std::int64_t kMinimumTestFileBytes = 1073741824;  // 1 GiB

struct SpacePreflight {
    enum class Kind { proceed, scaled, refused };

    Kind kind = Kind::refused;
    std::int64_t bytes = 0;  // proceed: the asked-for size; scaled: the smaller size
    std::string message;     // scaled and refused: the sentence for the user

    static SpacePreflight proceed(std::int64_t bytes) { return {Kind::proceed, bytes, {}}; }
    static SpacePreflight scaled(std::int64_t bytes, std::string message) {
        return {Kind::scaled, bytes, std::move(message)};
    }
    static SpacePreflight refused(std::string message) {
        return {Kind::refused, 0, std::move(message)};
    }

    bool operator==(const SpacePreflight&) const = default;
};

// Free bytes for an unprivileged writer (statvfs f_bavail x f_frsize) of the volume that holds
// the location; none when statvfs fails or reports a block size of 0.
std::optional<std::int64_t> availableCapacity(const std::filesystem::path& location);

// The decision for a volume of that name with that much free space (none: unreadable).
SpacePreflight decideSpacePreflight(std::string_view volumeName,
                                    std::optional<std::int64_t> freeBytes,
                                    std::int64_t requestedBytes, std::int64_t minimumBytes);

// The same for an open folder (fstatvfs).
std::optional<std::int64_t> availableCapacity(int folderFd);

// decideSpacePreflight with the display name and free capacity of the location's volume.
SpacePreflight preflightSpace(const std::filesystem::path& location, std::int64_t requestedBytes,
                              std::int64_t minimumBytes, const SystemRoots& roots = {});

// The same with the free capacity of the volume that holds the open folder.
SpacePreflight preflightSpace(int folderFd, const std::filesystem::path& location,
                              std::int64_t requestedBytes, std::int64_t minimumBytes,
                              const SystemRoots& roots = {});

}  // namespace plovermarch
