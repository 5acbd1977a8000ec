#include "data/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

namespace plovermarch {

namespace {

// Makes a finished rename survive a crash.
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

int moveIntoPlace(const std::string& from, const std::filesystem::path& to, ExistingFile existing) {
    unsigned flags = existing == ExistingFile::keep ? RENAME_NOREPLACE : 0;
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags) == 0 ? 0 : errno;
}

// Why the open file is not read, none for a regular file.
std::optional<FileReadError> notARegularFile(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return FileReadError{errno};
    if (S_ISDIR(info.st_mode)) return FileReadError{EISDIR};
    if (!S_ISREG(info.st_mode)) return FileReadError{0, true};
    return std::nullopt;
}

}  // namespace

Result<Done, int> writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                      ExistingFile existing) {
    std::string temporary = file.string() + ".tmp-XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return fail(errno);
    int error = 0;
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) error = moveIntoPlace(temporary, file, existing);
    if (error != 0) {
        ::unlink(temporary.c_str());
        return fail(error);
    }
    syncFolder(file.parent_path());
    return Done{};
}

Result<std::string, FileReadError> readWholeFile(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(FileReadError{errno});
    if (const auto refused = notARegularFile(fd)) {
        ::close(fd);
        return fail(*refused);
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int error = errno;
            ::close(fd);
            return fail(FileReadError{error});
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return bytes;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;  // no progress: give up rather than spin
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace plovermarch
