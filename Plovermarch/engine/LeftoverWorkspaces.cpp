#include "engine/LeftoverWorkspaces.h"

#include <sys/stat.h>

#include "engine/FolderTree.h"
#include "engine/LiveWorkspaceLock.h"
#include "engine/WorkingFolder.h"

namespace plovermarch {
namespace {

namespace fs = std::filesystem;

bool liesOnVolume(int folderFd, const std::string& mountPath) {
    struct stat folder {};
    struct stat volume {};
    return ::fstat(folderFd, &folder) == 0 && ::stat(mountPath.c_str(), &volume) == 0 &&
           folder.st_dev == volume.st_dev;
}

bool isGone(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::not_found;
}

// The removal of one folder: none on success, else the error to report. The folder is reached
// through descriptors only, as a run's own release does, so nothing swapped in at its path
// meanwhile is followed or removed.
std::optional<std::error_code> removeLeftover(const fs::path& folder) {
    auto opened = openWorkingFolder(folder);
    if (!opened) {
        if (isGone(folder)) return std::nullopt;
        return std::make_error_code(std::errc::not_a_directory);
    }
    const int parentFd = opened.value().parent.get();
    const int folderFd = opened.value().folder.get();
    // Held while removing, so a run that starts meanwhile cannot take the folder half-removed.
    auto lock = takeLiveLock(folderFd, LiveLockFile::existingOnly);
    if (!lock && lock.error() == std::errc::device_or_resource_busy) return lock.error();

    const std::error_code error =
        removeWorkingFolder(parentFd, folder.filename().c_str(), folderFd);
    if (error && !isGone(folder)) return error;
    return std::nullopt;
}

}  // namespace

std::vector<fs::path> findLeftoverWorkspaces(const std::vector<VolumeInfo>& volumes) {
    std::vector<fs::path> found;
    for (const VolumeInfo& volume : volumes) {
        const fs::path folder = workingFolder(volume.mountURL);
        auto opened = openWorkingFolder(folder);
        if (opened && liesOnVolume(opened.value().folder.get(), volume.mountURL) &&
            !isLive(opened.value().folder.get())) {
            found.push_back(folder);
        }
    }
    return found;
}

LeftoverRemoval removeLeftoverWorkspaces(const std::vector<fs::path>& folders) {
    LeftoverRemoval outcome;
    for (const fs::path& folder : folders) {
        if (auto error = removeLeftover(folder)) {
            outcome.failed.emplace_back(folder, *error);
        } else {
            outcome.removed.push_back(folder);
        }
    }
    return outcome;
}

}  // namespace plovermarch
