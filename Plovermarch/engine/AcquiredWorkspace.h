#pragma once
// The working folder one run owns. While the object lives the folder is marked live: a lock file
// inside it is held with flock, so no leftover scan or clean-up (of this or another process)
// touches it. release() removes the folder exactly once, however often and from however many
// threads it is called; destruction releases too. Safe to share between threads.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>

namespace plovermarch {

class AcquiredWorkspace {
public:
    // Removes a folder with everything in it; failures are ignored.
    using FolderRemover = std::function<void(const std::filesystem::path&)>;

    // Takes ownership of lockFd (the open, locked lock file; -1 for none).
    AcquiredWorkspace(std::filesystem::path directoryURL, int lockFd,
                      FolderRemover remover = removeFolder);
    ~AcquiredWorkspace();
    AcquiredWorkspace(const AcquiredWorkspace&) = delete;
    AcquiredWorkspace& operator=(const AcquiredWorkspace&) = delete;

    const std::filesystem::path& directoryURL() const { return directoryURL_; }
    // st_dev of the folder, read when the workspace was made; 0 when it could not be read.
    std::uint64_t device() const { return device_; }
    bool isReleased() const;

    // The first call removes the folder (outside the lock), then lets the lock file go; later
    // calls do nothing. Never fails.
    void release();

    // std::filesystem::remove_all, which removes a symlink itself and never what it points to.
    static void removeFolder(const std::filesystem::path& folder);

private:
    const std::filesystem::path directoryURL_;
    const std::uint64_t device_;
    const int lockFd_;
    const FolderRemover remover_;
    mutable std::mutex lock_;
    bool isReleased_ = false;  // guarded by lock_
};

}  // namespace plovermarch
