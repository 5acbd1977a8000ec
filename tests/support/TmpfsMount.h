#pragma once
// A small tmpfs mounted on a fresh temp folder (or on a folder of the given name inside it) for
// as long as the object lives, for tests that need a volume that fills up. Mounting needs root:
// check mounted() and skip otherwise. The mount and its folder are removed when the object goes,
// also when the test failed.

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace plovermarch::test {

class TmpfsMount {
public:
    explicit TmpfsMount(std::int64_t bytes, const std::string& folderName = "")
        : path_(folderName.empty() ? folder_.path() : folder_.path() / folderName) {
        if (::geteuid() != 0) {
            why_ = "needs root to mount a tmpfs";
            return;
        }
        const std::string options = "size=" + std::to_string(bytes);
        std::filesystem::create_directory(path_);
        if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why_ = std::string("mount tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~TmpfsMount() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return mounted_; }
    // Why it is not mounted.
    const std::string& why() const { return why_; }
    const std::filesystem::path& path() const { return path_; }

private:
    TempFolder folder_;
    std::filesystem::path path_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace plovermarch::test
