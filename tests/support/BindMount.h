#pragma once
// `mount --bind source target` for as long as the object lives, for tests of code that must not
// cross into a file system mounted inside a folder. Needs root: check mounted() and skip
// otherwise. Unmounted (lazily, so a busy mount goes too) when the object goes, also when the
// test failed; declare it after the folders it joins, so it goes before they are removed.

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace plovermarch::test {

class BindMount {
public:
    BindMount(const std::filesystem::path& source, const std::filesystem::path& target)
        : target_(target) {
        if (::geteuid() != 0) {
            why_ = "needs root to bind-mount a folder";
            return;
        }
        if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            why_ = std::string("mount --bind: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~BindMount() {
        if (mounted_) ::umount2(target_.c_str(), MNT_DETACH);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }

private:
    std::filesystem::path target_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace plovermarch::test
