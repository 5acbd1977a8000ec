#pragma once
// The engine's window on the operating system: every call that touches the test file, and the
// tick clock. Code outside PosixEnv makes none of these calls itself, so a test can make any of
// them fail with any errno by overriding one method of an EnvWrapper.
// Every Env is safe to share across threads; the calls hold no state of their own.

#include <cstdint>
#include <string>

namespace plovermarch {

// What one OS call gave back. On success `value` is the call's non-negative result and `error`
// is 0; on failure `value` is -1 and `error` the errno saved right after the call.
struct SysResult {
    std::int64_t value = 0;
    int error = 0;

    bool failed() const { return value < 0; }
    bool operator==(const SysResult&) const = default;
};

// Direct-I/O alignment of one open file, as statx(STATX_DIOALIGN) reports it.
struct DirectIOAlignment {
    bool known = false;        // false when the kernel or the file system does not say
    std::uint32_t memory = 0;  // buffer alignment
    std::uint32_t offset = 0;  // file offset and length alignment; 0: no direct I/O on this file
    bool operator==(const DirectIOAlignment&) const = default;
};

class Env {
public:
    virtual ~Env() = default;

    // The real one (PosixEnv). Lives for the whole process.
    static Env& posix();

    // open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644): the new descriptor.
    virtual SysResult openReadWrite(const std::string& path) = 0;
    // A new file `name` in the open folder: whatever stands at the name first removed (a
    // folder with everything in it), then openat(O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW |
    // O_CLOEXEC, 0644), so no planted file, hard link or symlink is ever written through.
    virtual SysResult createFresh(int folderFd, const std::string& name) = 0;
    // fstat: value 1 for a regular file, 0 for anything else.
    virtual SysResult isRegularFile(int fd) = 0;
    // fcntl(F_GETFL) then fcntl(F_SETFL, flags | O_DIRECT): uncached I/O from now on.
    virtual SysResult enableDirectIO(int fd) = 0;
    // statx(STATX_DIOALIGN); `known` false when the call fails or the mask lacks it.
    virtual DirectIOAlignment directIOAlignment(int fd) = 0;
    // fallocate(fd, 0, 0, length): reserve space without writing it.
    virtual SysResult preallocate(int fd, std::int64_t length) = 0;
    // ftruncate(fd, length).
    virtual SysResult truncate(int fd, std::int64_t length) = 0;
    virtual SysResult fsync(int fd) = 0;
    virtual SysResult fdatasync(int fd) = 0;
    // pread/pwrite: value is the byte count moved (0 at or past the end of the file).
    virtual SysResult pread(int fd, void* buffer, std::int64_t count, std::int64_t offset) = 0;
    virtual SysResult pwrite(int fd, const void* buffer, std::int64_t count,
                             std::int64_t offset) = 0;
    virtual SysResult close(int fd) = 0;

    // The monotonic tick counter (machAbsoluteTime) and the tick a pass of `seconds` ends at
    // (machDeadline). REQUIRES for deadlineTick: seconds finite and >= 0.
    virtual std::uint64_t nowTicks() = 0;
    virtual std::uint64_t deadlineTick(double seconds) = 0;
};

// Forwards every call to a target Env, so a test overrides only the call it wants to change.
// The target must outlive the wrapper.
class EnvWrapper : public Env {
public:
    explicit EnvWrapper(Env& target) : target_(target) {}

    SysResult openReadWrite(const std::string& path) override {
        return target_.openReadWrite(path);
    }
    SysResult createFresh(int folderFd, const std::string& name) override {
        return target_.createFresh(folderFd, name);
    }
    SysResult isRegularFile(int fd) override { return target_.isRegularFile(fd); }
    SysResult enableDirectIO(int fd) override { return target_.enableDirectIO(fd); }
    DirectIOAlignment directIOAlignment(int fd) override { return target_.directIOAlignment(fd); }
    SysResult preallocate(int fd, std::int64_t length) override {
        return target_.preallocate(fd, length);
    }
    SysResult truncate(int fd, std::int64_t length) override {
        return target_.truncate(fd, length);
    }
    SysResult fsync(int fd) override { return target_.fsync(fd); }
    SysResult fdatasync(int fd) override { return target_.fdatasync(fd); }
    SysResult pread(int fd, void* buffer, std::int64_t count, std::int64_t offset) override {
        return target_.pread(fd, buffer, count, offset);
    }
    SysResult pwrite(int fd, const void* buffer, std::int64_t count, std::int64_t offset) override {
        return target_.pwrite(fd, buffer, count, offset);
    }
    SysResult close(int fd) override { return target_.close(fd); }
    std::uint64_t nowTicks() override { return target_.nowTicks(); }
    std::uint64_t deadlineTick(double seconds) override { return target_.deadlineTick(seconds); }

protected:
    Env& target() { return target_; }

private:
    Env& target_;
};

}  // namespace plovermarch
