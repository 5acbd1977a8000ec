#include "engine/FolderTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/UniqueFd.h"

namespace plovermarch {

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

std::vector<std::string> entryNames(int folderFd) {
    std::vector<std::string> names;
    const int listed = ::dup(folderFd);  // fdopendir takes the descriptor it is given
    if (listed < 0) return names;
    DIR* folder = ::fdopendir(listed);
    if (folder == nullptr) {
        ::close(listed);
        return names;
    }
    ::rewinddir(folder);
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(folder);
    return names;
}

bool sameEntry(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the open folder belongs to another mount than its open parent: another device, or the
// root of a mount (a bind mount of a folder of the same file system keeps the device). Removal
// stops there; a folder that cannot be told counts as another mount.
bool isAnotherMount(int parentFd, int folderFd) {
    struct statx parent {};
    struct statx folder {};
    if (::statx(parentFd, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &parent) != 0 ||
        ::statx(folderFd, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &folder) != 0) {
        return true;
    }
    if (parent.stx_dev_major != folder.stx_dev_major ||
        parent.stx_dev_minor != folder.stx_dev_minor) {
        return true;
    }
    return (folder.stx_attributes_mask & folder.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

std::error_code anotherMountError() { return std::make_error_code(std::errc::cross_device_link); }

}  // namespace

std::error_code removeEntry(int parentFd, const char* name) {
    if (::unlinkat(parentFd, name, 0) == 0 || errno == ENOENT) return {};
    if (errno != EISDIR) return lastError();
    const UniqueFd folder(
        ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid()) return errno == ENOENT ? std::error_code() : lastError();
    if (isAnotherMount(parentFd, folder.get())) return anotherMountError();
    const std::error_code inside = removeContents(folder.get());
    if (::unlinkat(parentFd, name, AT_REMOVEDIR) == 0 || errno == ENOENT) return {};
    return inside ? inside : lastError();
}

std::error_code removeContents(int folderFd) {
    std::error_code first;
    for (const std::string& name : entryNames(folderFd)) {
        const std::error_code error = removeEntry(folderFd, name.c_str());
        if (error && !first) first = error;
    }
    return first;
}

std::error_code removeWorkingFolder(int parentFd, const char* name, int folderFd) {
    if (isAnotherMount(parentFd, folderFd)) return anotherMountError();
    const std::error_code inside = removeContents(folderFd);
    struct stat held {};
    struct stat atName {};
    if (::fstat(folderFd, &held) != 0) return lastError();
    if (::fstatat(parentFd, name, &atName, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? std::error_code() : lastError();
    }
    if (!sameEntry(held, atName)) return {};
    if (::unlinkat(parentFd, name, AT_REMOVEDIR) == 0 || errno == ENOENT) return {};
    return inside ? inside : lastError();
}

}  // namespace plovermarch
