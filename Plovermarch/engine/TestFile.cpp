#include "engine/TestFile.h"

#include <cerrno>

#include "engine/PageSize.h"

namespace plovermarch {

namespace {

// A volume that needs coarser alignment than a page would turn page-sized requests into
// errors or a silently cached fallback, so it cannot be measured honestly.
bool alignmentFitsPages(const DirectIOAlignment& alignment) {
    if (!alignment.known) return true;
    const auto page = static_cast<std::uint64_t>(pageSize());
    return alignment.offset != 0 && alignment.offset <= page && alignment.memory <= page;
}

Failure<IOHonestyError> closeAndFail(Env& env, int fd, IOHonestyError::Kind kind, int error) {
    (void)env.close(fd);
    return fail(IOHonestyError{kind, error});
}

// Makes a just opened file a test file: uncached and of the wanted length.
Result<int, IOHonestyError> prepareOpened(const SysResult& opened, std::int64_t length, Env& env) {
    using Kind = IOHonestyError::Kind;
    if (opened.failed()) return fail(IOHonestyError{Kind::openFailed, opened.error});
    const int fd = static_cast<int>(opened.value);

    const SysResult regular = env.isRegularFile(fd);
    if (regular.failed()) return closeAndFail(env, fd, Kind::openFailed, regular.error);
    if (regular.value != 1) return closeAndFail(env, fd, Kind::openFailed, EINVAL);

    const SysResult direct = env.enableDirectIO(fd);
    if (direct.failed()) return closeAndFail(env, fd, Kind::noCacheFailed, direct.error);
    if (!alignmentFitsPages(env.directIOAlignment(fd))) {
        return closeAndFail(env, fd, Kind::noCacheFailed, EINVAL);
    }

    if (length <= 0) return fd;
    // Space the file system cannot reserve up front is still measured; only the size matters.
    (void)env.preallocate(fd, length);
    const SysResult sized = env.truncate(fd, length);
    if (sized.failed()) return closeAndFail(env, fd, Kind::preallocateFailed, sized.error);
    return fd;
}

}  // namespace

Result<int, IOHonestyError> openTestFile(const std::string& path, std::int64_t length, Env& env) {
    return prepareOpened(env.openReadWrite(path), length, env);
}

Result<int, IOHonestyError> createTestFile(int folderFd, const std::string& name,
                                           std::int64_t length, Env& env) {
    return prepareOpened(env.createFresh(folderFd, name), length, env);
}

Result<FlushDurability, IOHonestyError> durableFlush(int fd, Env& env) {
    const SysResult full = env.fsync(fd);
    if (!full.failed()) return FlushDurability::full;
    if (full.error != EINVAL && full.error != ENOTSUP && full.error != EOPNOTSUPP) {
        return fail(IOHonestyError{IOHonestyError::Kind::flushFailed, full.error});
    }
    const SysResult plain = env.fdatasync(fd);
    if (plain.failed()) return fail(IOHonestyError{IOHonestyError::Kind::flushFailed, plain.error});
    return FlushDurability::fsyncFallback;
}

}  // namespace plovermarch
