#pragma once
// The working folder one run owns, held by descriptor from acquisition to release: everything
// inside it (the lock file, the probe, the test file) is reached through folderFd(), so a folder
// renamed aside or a link put in its place never redirects the run, and its removal goes through
// the descriptor of the folder that contains it. While the object lives the folder is marked
// live: a lock file inside it is held with flock, so no leftover scan or clean-up (of this or
// another process) touches it. release() removes the folder exactly once, however often and
// from however many threads it is called, and returns only once the folder is removed;
// destruction releases too. Safe to share between threads.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>

#include "engine/UniqueFd.h"

namespace plovermarch {

class AcquiredWorkspace {
public:
    // Removes the folder held as folderFd, the entry `name` of the folder held as parentFd;
    // failures are ignored.
    using FolderRemover = std::function<void(int parentFd, const char* name, int folderFd)>;

    // Takes the open parent folder, the open working folder and its held lock file.
    AcquiredWorkspace(std::filesystem::path directoryURL, UniqueFd parent, UniqueFd folder,
                      UniqueFd lock, FolderRemover remover = removeFolder);
    ~AcquiredWorkspace();
    AcquiredWorkspace(const AcquiredWorkspace&) = delete;
    AcquiredWorkspace& operator=(const AcquiredWorkspace&) = delete;

    // Where the folder was made; for texts and read-only lookups, never to reach its contents.
    const std::filesystem::path& directoryURL() const { return directoryURL_; }
    // The open working folder, valid until release().
    int folderFd() const { return folder_.get(); }
    // st_dev of the folder, read when the workspace was made; 0 when it could not be read.
    std::uint64_t device() const { return device_; }
    bool isReleased() const;

    // The first call removes the folder (outside the lock), then lets the lock file and the
    // descriptors go; a call meanwhile waits until that is done, later calls do nothing. Never
    // fails.
    void release();

    // removeWorkingFolder (FolderTree.h): empties it, and takes it out of its parent only when
    // the entry at its name is still this folder.
    static void removeFolder(int parentFd, const char* name, int folderFd);

private:
    const std::filesystem::path directoryURL_;
    UniqueFd parent_;
    UniqueFd folder_;
    UniqueFd lock_;
    const std::uint64_t device_;
    const FolderRemover remover_;
    mutable std::mutex releaseLock_;
    std::condition_variable removed_;
    bool isReleased_ = false;  // guarded by releaseLock_
    bool isRemoved_ = false;   // guarded by releaseLock_
};

}  // namespace plovermarch
