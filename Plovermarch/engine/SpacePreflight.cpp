#include "engine/SpacePreflight.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <limits>

#include "data/ByteCountText.h"
#include "data/NumberText.h"
#include "engine/VolumeNaming.h"

namespace plovermarch {
namespace {

constexpr std::int64_t kMinimumHeadroomBytes = 2147483648;  // 2 GiB
constexpr std::int64_t kScaleStepBytes = 1048576;           // scaled sizes are whole MiB

}  // namespace

namespace {
std::optional<std::int64_t> capacityOf(const struct statvfs& info) {
    if (info.f_frsize == 0) return std::nullopt;
    const auto limit = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
    const unsigned long long blocks = info.f_bavail;
    const unsigned long long blockSize = info.f_frsize;
    if (blocks > limit / blockSize) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(blocks * blockSize);
}
}  // namespace

std::optional<std::int64_t> availableCapacity(const std::filesystem::path& location) {
    struct statvfs info {};
    if (::statvfs(location.c_str(), &info) != 0) return std::nullopt;
    return capacityOf(info);
}

std::optional<std::int64_t> availableCapacity(int folderFd) {
    struct statvfs info {};
    if (::fstatvfs(folderFd, &info) != 0) return std::nullopt;
    return capacityOf(info);
}

SpacePreflight decideSpacePreflight(std::string_view volumeName,
                                    std::optional<std::int64_t> freeBytes,
                                    std::int64_t requestedBytes, std::int64_t minimumBytes) {
    const std::string name(volumeName);
    if (!freeBytes) {
        return SpacePreflight::refused("Could not read available capacity on " + name +
                                       ". The volume may be unavailable or unmounted.");
    }
    const std::int64_t free = *freeBytes;
    const std::int64_t headroom =
        std::max(truncateToInteger(static_cast<double>(free) * 0.1), kMinimumHeadroomBytes);
    const std::int64_t usable = free - headroom;
    if (usable >= requestedBytes) return SpacePreflight::proceed(requestedBytes);

    const std::int64_t scaledSize = usable / kScaleStepBytes * kScaleStepBytes;
    if (scaledSize >= minimumBytes) {
        return SpacePreflight::scaled(
            scaledSize, name + " has " + decimalByteCount(free) + " free. Full benchmark (" +
                            decimalByteCount(requestedBytes) + ") would leave less than " +
                            decimalByteCount(headroom) + " headroom. Running a scaled test of " +
                            decimalByteCount(scaledSize) + " instead.");
    }
    return SpacePreflight::refused("Not enough space on " + name + ": " + decimalByteCount(free) +
                                   " free, " + decimalByteCount(requestedBytes) +
                                   " required (minimum " + decimalByteCount(minimumBytes) +
                                   ", shortfall " + decimalByteCount(minimumBytes - usable) +
                                   "). Free up space or choose a different volume.");
}

SpacePreflight preflightSpace(const std::filesystem::path& location, std::int64_t requestedBytes,
                              std::int64_t minimumBytes, const SystemRoots& roots) {
    return decideSpacePreflight(volumeDisplayName(location, roots), availableCapacity(location),
                                requestedBytes, minimumBytes);
}

SpacePreflight preflightSpace(int folderFd, const std::filesystem::path& location,
                              std::int64_t requestedBytes, std::int64_t minimumBytes,
                              const SystemRoots& roots) {
    return decideSpacePreflight(volumeDisplayName(location, roots), availableCapacity(folderFd),
                                requestedBytes, minimumBytes);
}

}  // namespace plovermarch
