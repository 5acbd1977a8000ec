#pragma once
// statvfs of a mount point, asked by a child process made for the one call. A call that the
// kernel never ends (a FUSE volume whose daemon took the request and hangs, as sshfs does when
// its server has gone) leaves its caller in an uninterruptible wait, and a process with such a
// thread can never finish exiting: only that child is held so. The calling thread waits on a
// pipe, which a signal or the process's exit ends at once. The child keeps no descriptor of this
// process (a lock, a socket) while it waits. Safe on any thread; blocks until the child answers.

#include <optional>
#include <string>

#include "data/FileSystemStats.h"

namespace plovermarch {

// None when statvfs fails or no child can be made.
std::optional<FileSystemStats> statvfsInChildProcess(const std::string& mountPoint);

}  // namespace plovermarch
