#include "engine/LiveWorkspaceLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "engine/WorkingFolder.h"

namespace plovermarch {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

Result<UniqueFd, std::error_code> lockFile(int folderFd, int openFlags, int lockOperation) {
    UniqueFd file(::openat(folderFd, kLiveLockName, openFlags | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!file.valid()) return fail(lastError());
    if (::flock(file.get(), lockOperation | LOCK_NB) != 0) {
        const int saved = errno;
        return fail(std::error_code(saved == EWOULDBLOCK ? EBUSY : saved, std::generic_category()));
    }
    return file;
}

}  // namespace

Result<OpenedWorkingFolder, std::error_code> openWorkingFolder(
    const std::filesystem::path& folder) {
    OpenedWorkingFolder opened;
    opened.parent.reset(::open(folder.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened.parent.valid()) return fail(lastError());
    opened.folder.reset(::openat(opened.parent.get(), folder.filename().c_str(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!opened.folder.valid()) return fail(lastError());
    return opened;
}

Result<UniqueFd, std::error_code> takeLiveLock(int folderFd, LiveLockFile file) {
    return lockFile(folderFd, file == LiveLockFile::create ? O_RDWR | O_CREAT : O_RDONLY, LOCK_EX);
}

bool isLive(int folderFd) {
    const auto probe = lockFile(folderFd, O_RDONLY, LOCK_SH);
    return !probe && probe.error() == std::errc::device_or_resource_busy;
}

}  // namespace plovermarch
