#include "data/ChildProcessStatfs.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace plovermarch {

namespace {

// In the child of a threaded process only async-signal-safe calls are made: raw system calls.
[[noreturn]] void answerInChild(const char* mountPoint, int answer) {
    if (answer > 3) ::close_range(3, static_cast<unsigned>(answer) - 1, 0);
    ::close_range(static_cast<unsigned>(answer) + 1, UINT_MAX, 0);
    struct statfs stats {};
    if (::syscall(SYS_statfs, mountPoint, &stats) == 0) {
        const FileSystemStats figures{static_cast<std::uint64_t>(stats.f_frsize),
                                      static_cast<std::uint64_t>(stats.f_blocks),
                                      static_cast<std::uint64_t>(stats.f_bavail)};
        (void)::write(answer, &figures, sizeof figures);
    }
    ::_exit(0);
}

// What the child wrote: its figures whole, or nothing when its statfs failed.
std::optional<FileSystemStats> readAnswer(int answer) {
    FileSystemStats figures;
    auto* bytes = reinterpret_cast<char*>(&figures);
    std::size_t got = 0;
    while (got < sizeof figures) {
        const ssize_t n = ::read(answer, bytes + got, sizeof figures - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        got += static_cast<std::size_t>(n);
    }
    return figures;
}

}  // namespace

std::optional<FileSystemStats> statvfsInChildProcess(const std::string& mountPoint) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) answerInChild(mountPoint.c_str(), pipe[1]);
    ::close(pipe[1]);
    std::optional<FileSystemStats> figures;
    if (child > 0) figures = readAnswer(pipe[0]);
    ::close(pipe[0]);
    if (child > 0) {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    return figures;
}

}  // namespace plovermarch
