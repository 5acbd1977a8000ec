#pragma once
// The fio command line that runs the same load as one of our profiles on the same file.
// psync is the peer: one thread per queue slot with one synchronous request each, sequential
// jobs interleaved block by block as our workers are. io_uring at the full depth in one thread
// is the ceiling the device allows, not a peer.

#include <string>
#include <vector>

#include "ProfileShape.h"

namespace plovermarch::bench {

enum class FioEngine { psync, ioUring };

// Arguments after the program name. fio reads and writes only `filePath` (it must exist at
// its full size of `fileBytes`; fio is not allowed to create or extend it) and writes its JSON
// report to `reportPath`, with reads and writes reported together.
// REQUIRES: `fileBytes` holds at least one block per queue slot.
std::vector<std::string> fioArguments(const ProfileShape& shape, FioEngine engine,
                                      const std::string& filePath, std::int64_t fileBytes,
                                      const std::string& reportPath);

}  // namespace plovermarch::bench
