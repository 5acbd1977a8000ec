#pragma once
// Whole-file reads, and whole-file writes that a crash cannot leave half done: the bytes go to
// a temporary file in the same folder, which is flushed to the device and then renamed into
// place, and the folder is flushed too. Readers see the old file or the new one, never a
// mixture.

#include <filesystem>
#include <string>
#include <string_view>

#include "data/Result.h"

namespace plovermarch {

enum class ExistingFile { replace, keep };

// On failure returns the errno of the step that failed and removes the temporary file; the
// target is then unchanged. With ExistingFile::keep an existing target fails with EEXIST.
Result<Done, int> writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                      ExistingFile existing = ExistingFile::replace);

// Why a whole file was not read.
struct FileReadError {
    int error = 0;            // errno of the call that failed (EISDIR for a folder), else 0
    bool notRegular = false;  // the path holds a FIFO, a device or a socket, which is not read
    bool operator==(const FileReadError&) const = default;
};

// The whole content of a regular file. The open never waits (a FIFO without a writer, a
// device) and only a regular file is read.
Result<std::string, FileReadError> readWholeFile(const std::filesystem::path& file);

// Writes all of `bytes` to `fd`, going on after short writes; false on an error.
bool writeAll(int fd, std::string_view bytes);

}  // namespace plovermarch
