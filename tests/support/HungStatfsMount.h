#pragma once
// A FUSE volume whose statfs never answers, as a network mount whose server has gone away (the
// other calls answer: its root folder is empty). Its type is "fuse.sshfs", so the volume list
// offers it as a network volume. It speaks the kernel's FUSE protocol over /dev/fuse itself, on
// a thread of its own. Needs root and /dev/fuse: check mounted() and skip otherwise; mount it
// inside a private mount namespace (PrivateMountNamespace.h) so no other test meets it. When the
// object goes, also when the test failed, the connection is aborted, which ends every call still
// waiting on it with ENOTCONN, and the mount is detached. So that code which waits on it for
// ever fails its test rather than hanging it, the connection is also aborted after giveUpAfter.

#include <fcntl.h>
#include <linux/fuse.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/TempFolder.h"

namespace plovermarch::test {

class HungStatfsMount {
public:
    explicit HungStatfsMount(std::chrono::seconds giveUpAfter = std::chrono::seconds(60))
        : path_(folder_ / "hung-share"),
          giveUpAt_(std::chrono::steady_clock::now() + giveUpAfter) {
        if (::geteuid() != 0) {
            why_ = "needs root to mount a FUSE volume";
            return;
        }
        fuse_ = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
        if (fuse_ < 0) {
            why_ = std::string("no /dev/fuse: ") + std::strerror(errno);
            return;
        }
        std::filesystem::create_directory(path_);
        const std::string options = "fd=" + std::to_string(fuse_) +
                                    ",rootmode=40000,user_id=0,group_id=0,allow_other";
        if (::mount("hung-server:/share", path_.c_str(), "fuse.sshfs", MS_NOSUID | MS_NODEV,
                    options.c_str()) != 0) {
            why_ = std::string("mount fuse: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
        stop_ = ::eventfd(0, EFD_CLOEXEC);
        server_ = std::thread([this] { serve(); });
    }
    ~HungStatfsMount() {
        if (server_.joinable()) {
            const std::uint64_t one = 1;
            (void)::write(stop_, &one, sizeof one);
            server_.join();
        }
        if (fuse_ >= 0) ::close(fuse_);
        if (stop_ >= 0) ::close(stop_);
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    HungStatfsMount(const HungStatfsMount&) = delete;
    HungStatfsMount& operator=(const HungStatfsMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::filesystem::path& path() const { return path_; }
    // How many statfs calls are waiting for an answer that never comes.
    int waitingStatfs() const { return waitingStatfs_; }

private:
    void serve() {
        std::vector<char> request(FUSE_MIN_READ_BUFFER + 65536);
        for (;;) {
            pollfd ready[2] = {{fuse_, POLLIN, 0}, {stop_, POLLIN, 0}};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                giveUpAt_ - std::chrono::steady_clock::now());
            const int polled = ::poll(ready, 2, static_cast<int>(std::max<long>(left.count(), 0)));
            if (polled < 0 && errno != EINTR) return;
            if (polled == 0) {
                // Closing the device aborts the connection: every waiting call returns.
                ::close(std::exchange(fuse_, -1));
                return;
            }
            if (ready[1].revents != 0) return;
            const ssize_t got = ::read(fuse_, request.data(), request.size());
            if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == ENOENT)) continue;
            if (got < static_cast<ssize_t>(sizeof(fuse_in_header))) return;  // gone (ENODEV)
            answer(*reinterpret_cast<const fuse_in_header*>(request.data()));
        }
    }

    void answer(const fuse_in_header& in) {
        switch (in.opcode) {
            case FUSE_INIT: {
                fuse_init_out init{};
                init.major = FUSE_KERNEL_VERSION;
                init.minor = FUSE_KERNEL_MINOR_VERSION;
                init.max_write = 4096;
                init.max_background = 16;
                init.congestion_threshold = 12;
                init.time_gran = 1;
                return reply(in, 0, &init, sizeof init);
            }
            case FUSE_GETATTR: {
                fuse_attr_out attributes{};
                attributes.attr.ino = FUSE_ROOT_ID;
                attributes.attr.mode = S_IFDIR | 0755;
                attributes.attr.nlink = 2;
                attributes.attr.blksize = 4096;
                return reply(in, 0, &attributes, sizeof attributes);
            }
            case FUSE_LOOKUP: return reply(in, -ENOENT, nullptr, 0);
            case FUSE_STATFS: ++waitingStatfs_; return;  // never answered
            case FUSE_FORGET:
            case FUSE_BATCH_FORGET:
            case FUSE_INTERRUPT: return;  // take no answer
            default: return reply(in, -ENOSYS, nullptr, 0);
        }
    }

    void reply(const fuse_in_header& in, int error, const void* body, std::size_t size) {
        std::vector<char> out(sizeof(fuse_out_header) + size);
        fuse_out_header header{static_cast<std::uint32_t>(out.size()), error, in.unique};
        std::memcpy(out.data(), &header, sizeof header);
        if (size != 0) std::memcpy(out.data() + sizeof header, body, size);
        (void)::write(fuse_, out.data(), out.size());
    }

    TempFolder folder_;
    std::filesystem::path path_;
    std::chrono::steady_clock::time_point giveUpAt_;
    int fuse_ = -1;  // the server thread's while it runs
    int stop_ = -1;
    bool mounted_ = false;
    std::string why_;
    std::atomic<int> waitingStatfs_ = 0;
    std::thread server_;
};

}  // namespace plovermarch::test
