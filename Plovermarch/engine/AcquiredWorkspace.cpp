#include "engine/AcquiredWorkspace.h"

#include <sys/stat.h>

#include "engine/FolderTree.h"

namespace plovermarch {

namespace {
std::uint64_t deviceOf(const UniqueFd& folder) {
    struct stat info {};
    return folder.valid() && ::fstat(folder.get(), &info) == 0 ? info.st_dev : 0;
}
}  // namespace

AcquiredWorkspace::AcquiredWorkspace(std::filesystem::path directoryURL, UniqueFd parent,
                                     UniqueFd folder, UniqueFd lock, FolderRemover remover)
    : directoryURL_(std::move(directoryURL)),
      parent_(std::move(parent)),
      folder_(std::move(folder)),
      lock_(std::move(lock)),
      device_(deviceOf(folder_)),
      remover_(std::move(remover)) {}

AcquiredWorkspace::~AcquiredWorkspace() { release(); }

bool AcquiredWorkspace::isReleased() const {
    std::lock_guard guard(releaseLock_);
    return isReleased_;
}

void AcquiredWorkspace::release() {
    {
        std::unique_lock guard(releaseLock_);
        if (isReleased_) {
            // A caller that goes on to end the process must not cut another's removal short.
            removed_.wait(guard, [this] { return isRemoved_; });
            return;
        }
        isReleased_ = true;
    }
    // The folder stays marked live until it is gone, so no scan offers a half-removed folder.
    remover_(parent_.get(), directoryURL_.filename().c_str(), folder_.get());
    lock_.reset();
    folder_.reset();
    parent_.reset();
    {
        std::lock_guard guard(releaseLock_);
        isRemoved_ = true;
    }
    removed_.notify_all();
}

void AcquiredWorkspace::removeFolder(int parentFd, const char* name, int folderFd) {
    (void)removeWorkingFolder(parentFd, name, folderFd);
}

}  // namespace plovermarch
