#pragma once
// Every volume's run history, kept in "results.json" in the data folder. load() runs on the
// caller's thread; save() returns at once and writes on the store's own serial queue, in call
// order. Errors reach no caller; only what costs history is logged (a damaged or unreadable
// file kept aside, saves dropped because "results.json" is a folder). A store made without a
// folder is inert. load() and save() are meant for one thread (the main thread).

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "data/AtomicFile.h"
#include "data/RecordJson.h"
#include "data/SerialQueue.h"

namespace plovermarch {

class ResultStore {
public:
    static constexpr std::size_t maxResultsPerVolume = 24;

    // The process-wide store in defaultDataFolder(); made on first use, never destroyed.
    static ResultStore& shared();

    // Where shared() keeps its file: defaultDataFolder().
    static std::optional<std::filesystem::path> defaultDirectory();

    // Where the store's few log lines go; called on the loading thread or the store's queue.
    using Log = std::function<void(const std::string& message,
                                   const std::map<std::string, std::string>& fields)>;

    // Temporary files of saves cut off this long ago (the process died mid-write) are removed
    // by load(); younger ones may belong to a save of another process still under way.
    static constexpr std::chrono::seconds staleTemporaryAge{60};

    // Makes `folder` (mode 0700) when given; without one the store is inert.
    explicit ResultStore(std::optional<std::filesystem::path> folder, Log log = {});

    // The history file, none for an inert store.
    const std::optional<std::filesystem::path>& fileURL() const { return fileURL_; }

    // The normalised history in the file; empty when inert, missing or unreadable. A damaged
    // file gives every record that decodes on its own, and is kept aside whole as
    // "results.json.unreadable-<UTC stamp>" (logged with the count of records left out); so is
    // a file that cannot be read and anything at the name that is no regular file (a FIFO is
    // never opened to wait for a writer), logged with the reason. Until that has worked, saves
    // leave the file alone. Removes stale temporary files.
    History load();

    // Normalises `history` now and writes it later; does nothing when inert. A record that
    // cannot be encoded (a non-finite number) is left out of that write alone. The first
    // write checks the file it replaces as load() does, so a save before any load keeps a
    // damaged file aside too.
    void save(const History& history);

    // Waits for the queued writes, at most `timeout`; true when all have run.
    bool drain(std::chrono::milliseconds timeout) { return queue_.drain(timeout); }

    // Per volume: only schemaVersion 1, newest finishedAt first (ties keep their order), at
    // most 24; volumes left without records are dropped.
    static History normalize(const History& history);

private:
    // Reads the file once per store and keeps a damaged one aside; what decoded of it.
    History checkFile();
    void checkUnreadFile(const FileReadError& refused);
    void write(const History& history);
    std::optional<std::filesystem::path> keepUnreadableAside();
    bool fileIsAFolder();
    void removeStaleTemporaries() const;

    std::optional<std::filesystem::path> fileURL_;
    const Log log_;
    std::mutex fileLock_;                 // load() and the queue's writes may meet in checkFile()
    bool fileChecked_ = false;            // guarded by fileLock_
    bool unreadableFilePending_ = false;  // guarded by fileLock_
    std::optional<std::string> unreadableBytes_;  // guarded by fileLock_: what was read of it
    bool folderReported_ = false;                 // touched only on the queue
    SerialQueue queue_;  // last: it runs the jobs left at destruction while the rest is alive
};

}  // namespace plovermarch
