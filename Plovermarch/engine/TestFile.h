#pragma once
// The test file: opened uncached and given its full size before anything is measured, and made
// durable after a pass that wrote. Runs on the caller's thread; keeps no state.

#include <cstdint>
#include <string>

#include "data/Result.h"
#include "engine/Env.h"
#include "engine/FlushDurability.h"
#include "engine/IOHonestyError.h"

namespace plovermarch {

// Opens or creates `path` (never through a symlink, never truncating on open), switches the
// data cache off (O_DIRECT) and checks the file's direct-I/O alignment against the page size.
// A `length` above 0 then reserves space (fallocate, result ignored) and sets the size to
// exactly `length`; 0 or less leaves size and allocation alone.
// Success: an open descriptor the caller owns and closes (env.close). Failure: no descriptor
// is left open; openFailed (also EINVAL for what is not a regular file, ELOOP for a symlink),
// noCacheFailed (EINVAL when direct I/O needs more than page alignment), preallocateFailed.
Result<int, IOHonestyError> openTestFile(const std::string& path, std::int64_t length,
                                         Env& env = Env::posix());

// The same for a run's test file `name` in its open working folder, made fresh (Env::createFresh)
// rather than reused: a file, link or folder standing at the name is removed, never written.
Result<int, IOHonestyError> createTestFile(int folderFd, const std::string& name,
                                           std::int64_t length, Env& env = Env::posix());

// fsync; when the volume answers EINVAL, ENOTSUP or EOPNOTSUPP, fdatasync instead.
// Failure: flushFailed with the errno of the call that failed.
Result<FlushDurability, IOHonestyError> durableFlush(int fd, Env& env = Env::posix());

}  // namespace plovermarch
