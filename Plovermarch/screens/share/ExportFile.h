#pragma once
// What an exported result is called and holds, and how it is written. Main thread only.

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "data/BenchmarkResult.h"
#include "data/JsonError.h"
#include "data/Result.h"

namespace plovermarch {

// "Plovermarch-Fast-Disk-2-2025-03-04.png": the volume name split at / \ : ? % * | " < > and
// space, and at control characters, its non-empty pieces joined with "-" ("Volume" when none is
// left), then the finish date (UTC) and the extension (given without the dot). The name part is
// cut at a character boundary so the whole name stays within 255 bytes.
std::string exportFileName(const BenchmarkResult& result, std::string_view extension);

// The record's pretty-printed JSON, sorted keys and whole-second UTC dates; the encoder's error
// (a number that is not finite) is handed back unchanged.
Result<std::string, JsonError> exportJSONData(const BenchmarkResult& result);

struct ExportWriteError {
    QString message;  // the file's error string, for a caller that wants to tell someone
};

// Writes `bytes` as the whole file at `path`, replacing a file already there. The bytes go to a
// temporary file beside it that takes its place only once complete, so a failed write (disk
// full, no permission) leaves an existing file as it was and no new one behind.
Result<Done, ExportWriteError> writeExportFile(const QString& path, const QByteArray& bytes);

}  // namespace plovermarch
