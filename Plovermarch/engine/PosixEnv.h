#pragma once
// The Env of this machine: thin calls of the POSIX/Linux functions, errno saved at once.
// Stateless; safe to share across threads. Reach it through Env::posix().

#include "engine/Env.h"

namespace plovermarch {

class PosixEnv final : public Env {
public:
    SysResult openReadWrite(const std::string& path) override;
    SysResult createFresh(int folderFd, const std::string& name) override;
    SysResult isRegularFile(int fd) override;
    SysResult enableDirectIO(int fd) override;
    DirectIOAlignment directIOAlignment(int fd) override;
    SysResult preallocate(int fd, std::int64_t length) override;
    SysResult truncate(int fd, std::int64_t length) override;
    SysResult fsync(int fd) override;
    SysResult fdatasync(int fd) override;
    SysResult pread(int fd, void* buffer, std::int64_t count, std::int64_t offset) override;
    SysResult pwrite(int fd, const void* buffer, std::int64_t count, std::int64_t offset) override;
    SysResult close(int fd) override;
    std::uint64_t nowTicks() override;
    std::uint64_t deadlineTick(double seconds) override;
};

}  // namespace plovermarch
