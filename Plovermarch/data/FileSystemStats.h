#pragma once
// What statvfs says of a mounted file system, and what a bounded wait for it gives.

#include <cstdint>

namespace plovermarch {

// The statvfs figures discovery uses.
struct FileSystemStats {
    std::uint64_t fragmentSize = 0;     // f_frsize
    std::uint64_t blocks = 0;           // f_blocks
    std::uint64_t availableBlocks = 0;  // f_bavail
};

// The answer to one statvfs in time: its figures, its failure, or none yet (late).
struct StatsAnswer {
    enum class Kind { figures, failed, late };
    Kind kind = Kind::failed;
    FileSystemStats figures;  // for Kind::figures
};

}  // namespace plovermarch
