#pragma once
// The end of the diagnostic log that a feedback report may carry: its last non-empty lines.

#include <QString>
#include <filesystem>
#include <optional>

namespace plovermarch {

inline constexpr int diagnosticLogTailLines = 80;

// The last `count` non-empty lines of the file (split at line feeds), in file order, joined with
// line feeds. None when the file is missing or unreadable, is not valid UTF-8, or holds no
// non-empty line. Reads the whole file on the calling thread.
std::optional<QString> diagnosticLogTail(const std::filesystem::path& log,
                                         int count = diagnosticLogTailLines);

}  // namespace plovermarch
