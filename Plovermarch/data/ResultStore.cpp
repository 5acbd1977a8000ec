#include "data/ResultStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <system_error>

#include "data/AtomicFile.h"
#include "data/DataFolder.h"
#include "data/DiagnosticLogger.h"
#include "data/NumberText.h"

namespace plovermarch {

namespace {

constexpr auto keepAsideAttempts = 100;

// "20250314T092653Z": a file-name friendly UTC stamp of now.
std::string utcStampNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::int64_t recordCount(const History& history) {
    std::int64_t count = 0;
    for (const auto& [path, records] : history) count += static_cast<std::int64_t>(records.size());
    return count;
}

// The history without the records that cannot be encoded on their own.
History encodableOnly(const History& history) {
    History kept;
    for (const auto& [path, records] : history) {
        std::vector<BenchmarkResult> encodable;
        std::copy_if(records.begin(), records.end(), std::back_inserter(encodable),
                     [](const BenchmarkResult& r) { return encodeCompact(r).ok(); });
        if (!encodable.empty()) kept[path] = std::move(encodable);
    }
    return kept;
}

// Where a damaged or unreadable file went, for the log.
std::string asideText(const std::optional<std::filesystem::path>& aside) {
    if (!aside) return "not yet";
    return aside->empty() ? "gone" : aside->filename().string();
}

}  // namespace

ResultStore& ResultStore::shared() {
    static auto* store = new ResultStore(
        defaultDirectory(),
        [](const std::string& message, const std::map<std::string, std::string>& fields) {
            DiagnosticLogger::shared().log(message, fields);
        });
    return *store;
}

std::optional<std::filesystem::path> ResultStore::defaultDirectory() { return defaultDataFolder(); }

ResultStore::ResultStore(std::optional<std::filesystem::path> folder, Log log)
    : log_(std::move(log)), queue_("PloverResults") {
    if (!folder) return;
    makeDataFolder(*folder);
    fileURL_ = *folder / "results.json";
}

History ResultStore::load() {
    if (!fileURL_) return {};
    removeStaleTemporaries();
    std::lock_guard guard(fileLock_);
    return normalize(checkFile());
}

void ResultStore::save(const History& history) {
    if (!fileURL_) return;
    queue_.enqueue([this, normalized = normalize(history)] { write(normalized); });
}

History ResultStore::normalize(const History& history) {
    History normalized;
    for (const auto& [path, records] : history) {
        std::vector<BenchmarkResult> kept;
        std::copy_if(records.begin(), records.end(), std::back_inserter(kept),
                     [](const BenchmarkResult& r) { return r.schemaVersion == 1; });
        std::stable_sort(kept.begin(), kept.end(),
                         [](const auto& a, const auto& b) { return a.finishedAt > b.finishedAt; });
        if (kept.empty()) continue;
        if (kept.size() > maxResultsPerVolume) kept.resize(maxResultsPerVolume);
        normalized[path] = std::move(kept);
    }
    return normalized;
}

History ResultStore::checkFile() {
    fileChecked_ = true;
    unreadableFilePending_ = false;
    unreadableBytes_.reset();
    auto bytes = readWholeFile(*fileURL_);
    if (!bytes) {
        checkUnreadFile(bytes.error());
        return {};
    }
    auto salvaged = decodeHistoryRecordByRecord(bytes.value());
    if (salvaged && salvaged->leftOut == 0 && !salvaged->damaged) {
        return std::move(salvaged).value().history;
    }

    History kept = salvaged ? std::move(salvaged).value().history : History{};
    unreadableBytes_ = std::move(bytes).value();
    unreadableFilePending_ = true;
    const auto aside = keepUnreadableAside();
    if (log_) {
        log_("History file damaged",
             {{"keptAside", asideText(aside)},
              {"loaded", formatInteger(recordCount(kept))},
              {"leftOut", salvaged ? formatInteger(salvaged->leftOut) : "all"}});
    }
    return kept;
}

// A file that is there but cannot be read, or is no file to read (a FIFO, a device), must not
// be replaced unseen either. A folder at the name holds no history; the saves it drops are
// logged.
void ResultStore::checkUnreadFile(const FileReadError& refused) {
    if (refused.error == ENOENT || refused.error == EISDIR) return;
    unreadableFilePending_ = true;
    const auto aside = keepUnreadableAside();
    if (log_) {
        log_("History file unreadable",
             {{"keptAside", asideText(aside)},
              {"reason", refused.notRegular ? "not a regular file"
                                            : std::generic_category().message(refused.error)}});
    }
}

void ResultStore::write(const History& history) {
    {
        std::lock_guard guard(fileLock_);
        if (!fileChecked_) (void)checkFile();
        if (unreadableFilePending_ && !keepUnreadableAside()) return;
    }
    if (fileIsAFolder()) return;
    auto encoded = encodeHistoryCompact(history);
    if (!encoded) encoded = encodeHistoryCompact(encodableOnly(history));
    if (!encoded) return;
    (void)writeFileAtomically(*fileURL_, encoded.value());
}

// Keeps the undecodable file under a name of its own: a hard link when the folder allows
// one (it needs no read access), else a copy of the bytes that were read. The name it was
// kept under; an empty path when the file is gone (nothing left to protect); none on failure.
std::optional<std::filesystem::path> ResultStore::keepUnreadableAside() {
    std::string base = fileURL_->string() + ".unreadable-" + utcStampNow();
    for (int attempt = 1; attempt <= keepAsideAttempts; ++attempt) {
        std::string aside = attempt == 1 ? base : base + "-" + formatInteger(attempt);
        bool kept = ::link(fileURL_->c_str(), aside.c_str()) == 0;
        int error = kept ? 0 : errno;
        if (!kept && error != EEXIST && unreadableBytes_) {
            auto copied = writeFileAtomically(aside, *unreadableBytes_, ExistingFile::keep);
            kept = copied.ok();
            error = kept ? 0 : copied.error();
        }
        if (kept || error == ENOENT) {
            unreadableFilePending_ = false;
            unreadableBytes_.reset();
            return kept ? std::filesystem::path(aside) : std::filesystem::path();
        }
        if (error != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

// A folder at the file's name takes no save; said once per store, not once per save.
bool ResultStore::fileIsAFolder() {
    struct stat info {};
    if (::lstat(fileURL_->c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    if (!folderReported_ && log_) {
        log_("History not saved", {{"file", fileURL_->string()}, {"reason", "it is a folder"}});
    }
    folderReported_ = true;
    return true;
}

void ResultStore::removeStaleTemporaries() const {
    const std::filesystem::path folder = fileURL_->parent_path();
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return;
    const std::string prefix = fileURL_->filename().string() + ".tmp-";
    const std::time_t staleBefore = std::time(nullptr) - staleTemporaryAge.count();
    while (const dirent* entry = ::readdir(listing)) {
        if (!std::string_view(entry->d_name).starts_with(prefix)) continue;
        struct stat info {};
        if (::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_mtime < staleBefore) {
            ::unlinkat(::dirfd(listing), entry->d_name, 0);
        }
    }
    ::closedir(listing);
}

}  // namespace plovermarch
