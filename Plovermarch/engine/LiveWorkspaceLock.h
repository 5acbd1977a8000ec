#pragma once
// The live mark of a working folder: the lock file ".run-lock" inside it, held with flock by the
// run that owns the folder. A lock dies with its process, so a dead run's folder is not live.
// Every call works relative to an open folder descriptor and never follows a symlink.

#include <filesystem>
#include <system_error>

#include "data/Result.h"
#include "engine/UniqueFd.h"

namespace plovermarch {

// A working folder opened for the calls below, with the folder that holds it.
struct OpenedWorkingFolder {
    UniqueFd parent;
    UniqueFd folder;
};

// Opens the folder's parent, then the folder inside it without following a link: ELOOP for a
// symlink, ENOTDIR for a non-folder.
Result<OpenedWorkingFolder, std::error_code> openWorkingFolder(const std::filesystem::path& folder);

enum class LiveLockFile { create, existingOnly };

// Takes the lock exclusively without waiting and returns the held lock file. EBUSY when a live
// run holds it; ENOENT when the file is missing and existingOnly was asked.
Result<UniqueFd, std::error_code> takeLiveLock(int folderFd, LiveLockFile file);

// Whether a live run holds the folder's lock right now.
bool isLive(int folderFd);

}  // namespace plovermarch
