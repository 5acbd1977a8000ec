#include "engine/DirectTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/LiveWorkspaceLock.h"
#include "engine/WorkingFolder.h"

namespace plovermarch {
namespace {

namespace fs = std::filesystem;

using Acquisition = Result<std::shared_ptr<AcquiredWorkspace>, BenchmarkTargetError>;

constexpr char kProbeAsideName[] = ".write-probe.aside";
constexpr unsigned char kProbeByte = 0xD0;

std::error_code lastError() { return {errno, std::generic_category()}; }

bool folderLiesOn(int folderFd, std::uint64_t device) {
    struct stat info {};
    return ::fstat(folderFd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_dev == device;
}

// The folder the working folder is made in, opened: the volume's root, or the caches folder's
// "Plovermarch" (made when missing) when that lies on the volume.
Result<UniqueFd, BenchmarkTargetError> openBase(const fs::path& base, std::uint64_t device) {
    // Checked before anything is made, so a caches folder on another volume gets nothing.
    if (deviceHolding(base) != device) return fail(BenchmarkTargetError::notWritable());
    std::error_code createError;
    fs::create_directories(base, createError);
    if (createError) return fail(BenchmarkTargetError::cannotCreateWorkspace(createError));
    UniqueFd opened(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened.valid()) return fail(BenchmarkTargetError::cannotCreateWorkspace(lastError()));
    if (!folderLiesOn(opened.get(), device)) return fail(BenchmarkTargetError::notWritable());
    return opened;
}

// The working folder inside the base, made when missing (an existing one is reused) and opened
// without following a link; what stands at its name and is no folder is never used.
Result<UniqueFd, BenchmarkTargetError> openFolder(int baseFd, std::uint64_t device) {
    if (::mkdirat(baseFd, kWorkingFolderName, 0755) != 0 && errno != EEXIST) {
        return fail(BenchmarkTargetError::cannotCreateWorkspace(lastError()));
    }
    UniqueFd opened(
        ::openat(baseFd, kWorkingFolderName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!opened.valid()) {
        const bool redirected = errno == ELOOP || errno == ENOTDIR;
        return fail(redirected ? BenchmarkTargetError::notWritable()
                               : BenchmarkTargetError::cannotCreateWorkspace(lastError()));
    }
    if (!folderLiesOn(opened.get(), device)) return fail(BenchmarkTargetError::notWritable());
    return opened;
}

// One byte written aside, moved into place, then removed.
bool probeWrites(int folderFd) {
    UniqueFd probe(::openat(folderFd, kProbeAsideName,
                            O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!probe.valid() || ::write(probe.get(), &kProbeByte, 1) != 1) return false;
    if (::close(probe.releaseFd()) != 0) return false;
    return ::renameat(folderFd, kProbeAsideName, folderFd, kWriteProbeName) == 0 &&
           ::unlinkat(folderFd, kWriteProbeName, 0) == 0;
}

void removeProbeLeftovers(int folderFd) {
    ::unlinkat(folderFd, kProbeAsideName, 0);
    ::unlinkat(folderFd, kWriteProbeName, 0);
    ::unlinkat(folderFd, kLiveLockName, 0);
}

}  // namespace

DirectTarget::DirectTarget(std::string volumeMountPath)
    : volumeMountPath_(std::move(volumeMountPath)) {}

Acquisition DirectTarget::acquireWorkspace() const {
    struct stat volume {};
    if (::stat(volumeMountPath_.c_str(), &volume) != 0) {
        return fail(BenchmarkTargetError::cannotCreateWorkspace(lastError()));
    }
    const fs::path base = workingFolderBase(volumeMountPath_);
    auto baseFd = openBase(base, volume.st_dev);
    if (!baseFd) return fail(baseFd.error());
    auto folderFd = openFolder(baseFd.value().get(), volume.st_dev);
    if (!folderFd) return fail(folderFd.error());
    const int folder = folderFd.value().get();

    auto lock = takeLiveLock(folder, LiveLockFile::create);
    if (!lock) {
        return fail(lock.error() == std::errc::device_or_resource_busy
                        ? BenchmarkTargetError::cannotCreateWorkspace(lock.error())
                        : BenchmarkTargetError::notWritable());
    }
    if (!probeWrites(folder)) {
        removeProbeLeftovers(folder);
        return fail(BenchmarkTargetError::notWritable());
    }
    return std::make_shared<AcquiredWorkspace>(base / kWorkingFolderName, std::move(baseFd).value(),
                                               std::move(folderFd).value(),
                                               std::move(lock).value());
}

}  // namespace plovermarch
