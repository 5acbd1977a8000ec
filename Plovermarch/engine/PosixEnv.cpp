#include "engine/PosixEnv.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/FolderTree.h"
#include "engine/MonotonicClock.h"

namespace plovermarch {

namespace {
// errno is meaningful only when the call returned -1, and only until the next call.
SysResult fromCall(std::int64_t result) {
    if (result == -1) return {-1, errno};
    return {result, 0};
}
}  // namespace

Env& Env::posix() {
    static PosixEnv env;
    return env;
}

SysResult PosixEnv::openReadWrite(const std::string& path) {
    return fromCall(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644));
}

SysResult PosixEnv::createFresh(int folderFd, const std::string& name) {
    if (const std::error_code error = removeEntry(folderFd, name.c_str())) {
        return {-1, error.value()};
    }
    return fromCall(
        ::openat(folderFd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
}

SysResult PosixEnv::isRegularFile(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) == -1) return {-1, errno};
    return {S_ISREG(info.st_mode) ? 1 : 0, 0};
}

SysResult PosixEnv::enableDirectIO(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1) return {-1, errno};
    return fromCall(::fcntl(fd, F_SETFL, flags | O_DIRECT));
}

DirectIOAlignment PosixEnv::directIOAlignment(int fd) {
    struct statx info {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_DIOALIGN, &info) == -1) return {};
    if ((info.stx_mask & STATX_DIOALIGN) == 0) return {};
    return {true, info.stx_dio_mem_align, info.stx_dio_offset_align};
}

SysResult PosixEnv::preallocate(int fd, std::int64_t length) {
    return fromCall(::fallocate(fd, 0, 0, length));
}

SysResult PosixEnv::truncate(int fd, std::int64_t length) {
    return fromCall(::ftruncate(fd, length));
}

SysResult PosixEnv::fsync(int fd) { return fromCall(::fsync(fd)); }

SysResult PosixEnv::fdatasync(int fd) { return fromCall(::fdatasync(fd)); }

SysResult PosixEnv::pread(int fd, void* buffer, std::int64_t count, std::int64_t offset) {
    return fromCall(::pread(fd, buffer, static_cast<size_t>(count), offset));
}

SysResult PosixEnv::pwrite(int fd, const void* buffer, std::int64_t count, std::int64_t offset) {
    return fromCall(::pwrite(fd, buffer, static_cast<size_t>(count), offset));
}

SysResult PosixEnv::close(int fd) { return fromCall(::close(fd)); }

std::uint64_t PosixEnv::nowTicks() { return machAbsoluteTime(); }

std::uint64_t PosixEnv::deadlineTick(double seconds) { return machDeadline(seconds); }

}  // namespace plovermarch
