#include "engine/AcquiredWorkspace.h"

#include <sys/stat.h>
#include <unistd.h>

namespace plovermarch {

namespace {
std::uint64_t deviceOf(const std::filesystem::path& folder) {
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 ? info.st_dev : 0;
}
}  // namespace

AcquiredWorkspace::AcquiredWorkspace(std::filesystem::path directoryURL, int lockFd,
                                     FolderRemover remover)
    : directoryURL_(std::move(directoryURL)),
      device_(deviceOf(directoryURL_)),
      lockFd_(lockFd),
      remover_(std::move(remover)) {}

AcquiredWorkspace::~AcquiredWorkspace() { release(); }

bool AcquiredWorkspace::isReleased() const {
    std::lock_guard guard(lock_);
    return isReleased_;
}

void AcquiredWorkspace::release() {
    {
        std::lock_guard guard(lock_);
        if (isReleased_) return;
        isReleased_ = true;
    }
    // The folder stays marked live until it is gone, so no scan offers a half-removed folder.
    remover_(directoryURL_);
    if (lockFd_ >= 0) ::close(lockFd_);
}

void AcquiredWorkspace::removeFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace plovermarch
