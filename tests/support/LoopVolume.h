#pragma once
// A small ext4 image loop-mounted on a folder of a fresh temp folder for as long as the object
// lives, for tests that need a real block-device volume the system lists. Mounting needs root:
// check mounted() and skip otherwise. The mount, the image and the folders are removed when the
// object goes, also when the test failed.

#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "support/TempFolder.h"

extern char** environ;

namespace plovermarch::test {

class LoopVolume {
public:
    // mountName is the mount folder's name inside the temp folder, any bytes but "/" and NUL.
    explicit LoopVolume(const std::string& mountName = "mnt", std::int64_t bytes = 16 << 20)
        : mountPoint_(folder_.path() / mountName) {
        if (::geteuid() != 0) {
            why_ = "needs root to mount a loop volume";
            return;
        }
        const std::string image = (folder_.path() / "volume.img").string();
        std::error_code error;
        { std::ofstream created(image); }
        std::filesystem::resize_file(image, static_cast<std::uintmax_t>(bytes), error);
        if (error || !std::filesystem::create_directory(mountPoint_, error)) {
            why_ = "could not make the image or the mount folder";
        } else if (!succeeds({"mkfs.ext4", "-q", image})) {
            why_ = "mkfs.ext4 failed";
        } else if (!succeeds({"mount", "-o", "loop", image, mountPoint_.string()})) {
            why_ = "mount -o loop failed";
        } else {
            mounted_ = true;
        }
    }
    ~LoopVolume() {
        unmount();
        if (mounted_) ::umount2(mountPoint_.c_str(), MNT_DETACH);
    }
    LoopVolume(const LoopVolume&) = delete;
    LoopVolume& operator=(const LoopVolume&) = delete;

    bool mounted() const { return mounted_; }
    // Why it is not mounted.
    const std::string& why() const { return why_; }
    std::string mountPoint() const { return mountPoint_.string(); }
    // The loop device goes with the mount, as mount -o loop attaches it to clear itself.
    void unmount() {
        if (mounted_ && ::umount2(mountPoint_.c_str(), 0) == 0) mounted_ = false;
    }

private:
    // Runs the program with these arguments, no shell in between; true when it exits with 0.
    static bool succeeds(std::vector<std::string> arguments) {
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            return false;
        }
        int status = 0;
        if (::waitpid(child, &status, 0) != child) return false;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    TempFolder folder_;
    std::filesystem::path mountPoint_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace plovermarch::test
