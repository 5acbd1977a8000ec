#include "data/DiagnosticLogger.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "data/AtomicFile.h"
#include "data/ControlEscapes.h"
#include "data/DataFolder.h"

namespace plovermarch {

DiagnosticLogger& DiagnosticLogger::shared() {
    static auto* logger = new DiagnosticLogger(defaultDataFolder());
    return *logger;
}

DiagnosticLogger::DiagnosticLogger(std::optional<std::filesystem::path> folder, Clock now)
    : now_(std::move(now)), queue_("PloverLogWriter") {
    if (!folder) return;
    makeDataFolder(*folder);
    logURL_ = *folder / "diagnostic.log";
    rotatedURL_ = *folder / "diagnostic.log.1";
}

void DiagnosticLogger::log(std::string message, Fields fields) {
    if (!logURL_) return;
    queue_.enqueue([this, time = now_(), message = std::move(message), fields = std::move(fields)] {
        writeEntry(time, fields, message);
    });
}

void DiagnosticLogger::writeEntry(Timestamp time, const Fields& fields,
                                  const std::string& message) {
    append(formatLine(time, message, fields));
}

std::string DiagnosticLogger::formatLine(Timestamp time, const std::string& message,
                                         const Fields& fields) {
    std::string line = "[" + isoTimestamp(time) + "] " + escapeControlCharacters(message);
    auto pairs = fieldPairs(fields);
    std::sort(pairs.begin(), pairs.end());
    for (std::size_t i = 0; i < pairs.size(); ++i) line += (i == 0 ? " | " : " ") + pairs[i];
    return line + "\n";
}

std::vector<std::string> DiagnosticLogger::fieldPairs(const Fields& fields) {
    std::vector<std::string> pairs;
    pairs.reserve(fields.size());
    for (const auto& [key, value] : fields) pairs.push_back(escapeControlCharacters(key) + "=" + escapeControlCharacters(value));
    return pairs;
}

void DiagnosticLogger::append(const std::string& line) {
    rotateIfNeeded();
    int fd = ::open(logURL_->c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing log is created; one that exists but refuses us keeps its content.
        if (errno != ENOENT) return;
        auto created = writeFileAtomically(*logURL_, line, ExistingFile::keep);
        if (created.ok() || created.error() != EEXIST) return;
        fd = ::open(logURL_->c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0) return;
    }
    (void)writeAll(fd, line);
    ::close(fd);
}

void DiagnosticLogger::rotateIfNeeded() {
    struct stat status {};
    if (::stat(logURL_->c_str(), &status) != 0) return;
    if (static_cast<std::uint64_t>(status.st_size) < maxBytes) return;
    ::unlink(rotatedURL_->c_str());
    ::rename(logURL_->c_str(), rotatedURL_->c_str());
}

}  // namespace plovermarch
