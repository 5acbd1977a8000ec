#pragma once
// Moves the calling thread into a mount namespace of its own whose mounts propagate nowhere, so
// a mount the test makes afterwards (a FUSE volume that hangs) is seen only by this process and
// the programs it starts, never by the other tests running on the machine. Call it on the main
// thread: /proc/self shows its namespace and the threads and children it makes later share it.
// There is no way back; the namespace ends with the process. Needs root.

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

namespace plovermarch::test {

// None when it worked, else why not.
inline std::optional<std::string> enterPrivateMountNamespace() {
    if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return std::string("mount --make-rprivate /: ") + std::strerror(errno);
    }
    return std::nullopt;
}

}  // namespace plovermarch::test
