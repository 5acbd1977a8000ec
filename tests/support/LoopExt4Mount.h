#pragma once
// A small ext4 volume in a sparse image file, loop-mounted on a fresh temp folder for as long as
// the object lives, for tests of a volume that fails under a run: its journal can be aborted
// (later writes fail as on a drive that went away) and it can be unmounted lazily (open files
// go on working on a volume nobody can reach). Needs root and mkfs.ext4: check mounted() and
// skip otherwise. Unmounted and deleted when the object goes, also when the test failed.

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace plovermarch::test {

class LoopExt4Mount {
public:
    // `bytes` is the image's size; the image takes room only for what is written to it.
    explicit LoopExt4Mount(std::int64_t bytes)
        : image_(folder_ / "volume.img"), path_(folder_ / "volume") {
        if (::geteuid() != 0) {
            why_ = "needs root to loop-mount an ext4 volume";
            return;
        }
        std::filesystem::create_directory(path_);
        std::filesystem::resize_file(touched(image_), static_cast<std::uintmax_t>(bytes));
        // Temp folder paths hold no character a shell would take for its own.
        const std::string mkfs =
            "mkfs.ext4 -q -F -m 0 -J size=4 -E "
            "lazy_itable_init=1,lazy_journal_init=1 " +
            image_.string() + " >/dev/null 2>&1";
        if (std::system(mkfs.c_str()) != 0) {
            why_ = "mkfs.ext4 failed or is missing";
            return;
        }
        const std::string mount = "mount -o loop " + image_.string() + " " + path_.string();
        if (std::system(mount.c_str()) != 0) {
            why_ = "mount -o loop failed";
            return;
        }
        mounted_ = true;
    }
    ~LoopExt4Mount() {
        // A lazily unmounted volume lets its loop device go when its last open file closes.
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    LoopExt4Mount(const LoopExt4Mount&) = delete;
    LoopExt4Mount& operator=(const LoopExt4Mount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::filesystem::path& path() const { return path_; }

    // mount -o remount,abort: the journal aborts and the volume stops taking writes.
    bool abortJournal() const {
        return ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT, "abort") == 0;
    }

    // umount -l.
    bool unmountLazily() {
        if (::umount2(path_.c_str(), MNT_DETACH) != 0) return false;
        mounted_ = false;
        return true;
    }

private:
    static const std::filesystem::path& touched(const std::filesystem::path& file) {
        writeTextFile(file, "");
        return file;
    }

    TempFolder folder_;
    std::filesystem::path image_;
    std::filesystem::path path_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace plovermarch::test
