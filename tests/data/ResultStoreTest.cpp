#include <gmock/gmock.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "data/ResultStore.h"
#include "support/ResultBuilder.h"
#include "support/TempFolder.h"

namespace plovermarch {
namespace {

using namespace std::chrono;
using test::readTextFile;
using test::TempFolder;
using test::writeTextFile;

const Timestamp t0 = sys_days{2025y / March / 14} + 9h;

// A record of `mountPath` finished `minutes` after t0, told apart by its volume name.
BenchmarkResult record(const std::string& mountPath, int minutes, const std::string& tag = "") {
    BenchmarkResult r =
        ResultBuilder().volume(tag, mountPath).finishedAt(t0 + minutes * 1min).build();
    return r;
}

std::vector<int> minutesOf(const std::vector<BenchmarkResult>& records) {
    std::vector<int> minutes;
    for (const auto& r : records) {
        minutes.push_back(
            static_cast<int>(duration_cast<std::chrono::minutes>(r.finishedAt - t0).count()));
    }
    return minutes;
}

std::string encoded(const History& history) { return encodeHistoryCompact(history).value(); }

History fileHistory(const ResultStore& store) {
    auto decoded = decodeHistory(readTextFile(*store.fileURL()));
    EXPECT_TRUE(decoded.ok()) << "results.json does not decode";
    return decoded.ok() ? decoded.value() : History{};
}

std::vector<std::filesystem::path> keptAside(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("results.json.unreadable-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(ResultStoreTest, NormalizeKeepsTheNewest24OfSchemaOneInStableOrder) {
    History history;
    for (int i = 0; i < 30; ++i) history["/thirty"].push_back(record("/thirty", (i * 7) % 30));
    BenchmarkResult future = record("/ties", 9);
    future.schemaVersion = 2;
    history["/ties"] = {record("/ties", 3, "first"), future, record("/ties", 3, "second"),
                        record("/ties", 4)};
    history["/empty"] = {};
    history["/only-future"] = {future};

    History normalized = ResultStore::normalize(history);

    std::vector<int> newest24;
    for (int m = 29; m >= 6; --m) newest24.push_back(m);
    EXPECT_EQ(minutesOf(normalized["/thirty"]), newest24);
    ASSERT_EQ(minutesOf(normalized["/ties"]), (std::vector<int>{4, 3, 3}));
    EXPECT_EQ(normalized["/ties"][1].volumeName, "first");
    EXPECT_EQ(normalized["/ties"][2].volumeName, "second");
    EXPECT_EQ(normalized.size(), 2u);
}

class ResultStoreFileTest : public testing::Test {
protected:
    TempFolder folder_;
    ResultStore store_{folder_ / "Plovermarch"};
    std::filesystem::path file_ = folder_ / "Plovermarch/results.json";
};

TEST_F(ResultStoreFileTest, MakesItsPrivateFolder) {
    EXPECT_EQ(store_.fileURL(), file_);
    struct stat status {};
    ASSERT_EQ(::stat((folder_ / "Plovermarch").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(ResultStoreFileTest, LoadsAndSavesTheNormalisedCurrentForm) {
    History stored;
    for (int i = 0; i < 30; ++i) stored["/data"].push_back(record("/data", i));
    writeTextFile(file_, encoded(stored));

    History loaded = store_.load();
    EXPECT_EQ(loaded, ResultStore::normalize(stored));
    EXPECT_EQ(loaded["/data"].size(), 24u);
    store_.save(loaded);
    ASSERT_TRUE(store_.drain(10s));
    EXPECT_EQ(fileHistory(store_), loaded);
}

TEST_F(ResultStoreFileTest, ReadsTheLegacyFormAndWritesTheCurrentOne) {
    const BenchmarkResult a = record("/a", 1);
    const BenchmarkResult b = record("/b", 2);
    writeTextFile(file_, "{\"\\/a\":" + encodeCompact(a).value() +
                             ",\"\\/b\":" + encodeCompact(b).value() + "}");
    History loaded = store_.load();
    EXPECT_EQ(loaded, (History{{"/a", {a}}, {"/b", {b}}}));

    store_.save(loaded);
    ASSERT_TRUE(store_.drain(10s));
    EXPECT_EQ(fileHistory(store_), loaded);
}

TEST_F(ResultStoreFileTest, EmptyMissingAndUndecodableFilesLoadEmpty) {
    EXPECT_TRUE(store_.load().empty());  // missing
    writeTextFile(file_, "{}");
    EXPECT_TRUE(store_.load().empty());
    EXPECT_TRUE(keptAside(folder_ / "Plovermarch").empty());
}

TEST_F(ResultStoreFileTest, KeepsAnUndecodableFileAsideBeforeItIsReplaced) {
    for (const std::string& damaged :
         {std::string("not json at all"), encoded({{"/a", {record("/a", 1)}}}).substr(0, 300)}) {
        SCOPED_TRACE(damaged.substr(0, 20));
        TempFolder folder;
        ResultStore store(folder.path());
        writeTextFile(*store.fileURL(), damaged);

        EXPECT_TRUE(store.load().empty());
        const History next = {{"/b", {record("/b", 2)}}};
        store.save(next);
        ASSERT_TRUE(store.drain(10s));

        EXPECT_EQ(fileHistory(store), next);
        auto aside = keptAside(folder.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readTextFile(aside.front()), damaged);
    }
}

// The store's log lines, from whichever thread writes them.
class LogLines {
public:
    ResultStore::Log sink() {
        return [this](const std::string& message, const std::map<std::string, std::string>& f) {
            std::lock_guard guard(lock_);
            lines_.emplace_back(message, f);
        };
    }
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> lines() {
        std::lock_guard guard(lock_);
        return lines_;
    }

private:
    std::mutex lock_;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> lines_;
};

TEST(ResultStoreSalvageTest, OneBadRecordCostsOnlyItself) {
    History stored;
    for (int volume = 0; volume < 10; ++volume) {
        const std::string path = "/volume" + std::to_string(volume);
        for (int i = 0; i < 24; ++i) stored[path].push_back(record(path, i));
    }
    stored = ResultStore::normalize(stored);
    nlohmann::json document = nlohmann::json::parse(encoded(stored));
    document["/volume3"][5].erase("fsType");
    document["/legacy"] = nlohmann::json::parse(encodeCompact(record("/legacy", 7)).value());
    const std::string damaged = document.dump();

    TempFolder folder;
    LogLines log;
    ResultStore store(folder.path(), log.sink());
    writeTextFile(*store.fileURL(), damaged);
    History loaded = store.load();

    History expected = stored;
    expected["/volume3"].erase(expected["/volume3"].begin() + 5);
    expected["/legacy"] = {record("/legacy", 7)};
    EXPECT_EQ(loaded, expected);
    auto aside = keptAside(folder.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readTextFile(aside.front()), damaged);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].first, "History file damaged");
    EXPECT_EQ(log.lines()[0].second.at("leftOut"), "1");
    EXPECT_EQ(log.lines()[0].second.at("loaded"), "240");
    EXPECT_EQ(log.lines()[0].second.at("keptAside"), aside.front().filename().string());

    loaded["/new"] = {record("/new", 30)};
    store.save(loaded);
    ASSERT_TRUE(store.drain(10s));
    EXPECT_EQ(fileHistory(store), loaded);
    EXPECT_EQ(keptAside(folder.path()).size(), 1u);
}

// A document that does not parse as a whole: every intact record before and after the damage
// loads, and the file is kept aside whole. The cut finds records by structure, so brackets in
// a name do not mislead it.
TEST(ResultStoreSalvageTest, ADocumentThatDoesNotParseStillGivesEveryIntactRecord) {
    const std::vector<BenchmarkResult> a = {record("/a", 3), record("/a", 2, "Odd \"]}, [{ name"),
                                            record("/a", 1)};
    const std::vector<BenchmarkResult> b = {record("/b", 2), record("/b", 1)};
    const auto list = [](const std::vector<std::string>& records) {
        std::string text = "[";
        for (const auto& r : records) text += (text.size() > 1 ? "," : "") + r;
        return text + "]";
    };
    const auto text = [](const BenchmarkResult& r) { return encodeCompact(r).value(); };
    // The record's test size written as another program might: not JSON, or out of range.
    const auto withTestSize = [&](const BenchmarkResult& r, const std::string& written) {
        std::string t = text(r);
        const std::string key = "\"testFileBytes\":";
        const auto at = t.find(key) + key.size();
        return t.replace(at, t.find(',', at) - at, written);
    };
    const std::string bText = list({text(b[0]), text(b[1])});
    const struct {
        const char* name;
        std::string document;
        History expected;
    } cases[] = {
        {"NaN in a middle record",
         "{\"\\/a\":" + list({text(a[0]), withTestSize(a[1], "NaN"), text(a[2])}) +
             ",\"\\/b\":" + bText + "}",
         {{"/a", {a[0], a[2]}}, {"/b", b}}},
        {"1e309 in a middle record",
         "{\"\\/a\":" + list({text(a[0]), withTestSize(a[1], "1e309"), text(a[2])}) +
             ",\"\\/b\":" + bText + "}",
         {{"/a", {a[0], a[2]}}, {"/b", b}}},
        {"cut short inside the last record",
         "{\"\\/a\":" + list({text(a[0]), text(a[1]), text(a[2])}) + ",\"\\/b\":[" +
             text(b[0]) + "," + text(b[1]).substr(0, 200),
         {{"/a", a}, {"/b", {b[0]}}}},
        {"cut short between two records",
         "{\"\\/a\":" + list({text(a[0]), text(a[1]), text(a[2])}) + ",\"\\/b\":[" + text(b[0]),
         {{"/a", a}, {"/b", {b[0]}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        LogLines log;
        ResultStore store(folder.path(), log.sink());
        writeTextFile(*store.fileURL(), c.document);

        EXPECT_EQ(store.load(), c.expected);
        auto aside = keptAside(folder.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readTextFile(aside.front()), c.document);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].first, "History file damaged");
    }
}

constexpr uid_t nobody = 65534;

// Drops root's overrides of file rights on the calling thread alone (its file-system user id
// becomes an unprivileged user's), so a root test can meet a file it cannot read.
void actAsAnUnprivilegedUser() {
    if (::geteuid() == 0) ::setfsuid(nobody);
}

// A file the user cannot read, and a FIFO at the name (which an open for reading would wait on
// forever): both are logged with their reason and kept aside, the history starts empty, and
// the next save writes a fresh file.
TEST(ResultStoreUnreadableTest, AFileThatCannotBeReadIsLoggedAndKeptAside) {
    const struct {
        const char* name;
        void (*make)(const std::filesystem::path& file);
        bool unprivileged;  // loaded with a user's rights, which the file refuses
        const char* reason;
    } cases[] = {
        {"mode 000",
         [](const std::filesystem::path& file) {
             writeTextFile(file, "{}");
             if (::geteuid() == 0) ASSERT_EQ(::chown(file.c_str(), nobody, nobody), 0);
             std::filesystem::permissions(file, std::filesystem::perms::none);
         },
         true, "Permission denied"},
        {"a FIFO",
         [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         false, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        LogLines log;
        ResultStore store(folder / "Plovermarch", log.sink());
        // The unprivileged user may reach the folder, as the owner of a data folder does.
        for (const auto& f : {folder.path(), folder / "Plovermarch"}) {
            std::filesystem::permissions(f, std::filesystem::perms::all);
        }
        c.make(*store.fileURL());

        std::promise<History> loaded;
        auto result = loaded.get_future();
        std::thread loading([&] {
            if (c.unprivileged) actAsAnUnprivilegedUser();
            loaded.set_value(store.load());
        });
        if (result.wait_for(10s) != std::future_status::ready) {
            // Hung in the open of the FIFO: a writer lets it go, so the test can end.
            ::close(::open(store.fileURL()->c_str(), O_WRONLY | O_NONBLOCK));
            loading.join();
            FAIL() << "load() waited on the file";
        }
        loading.join();
        EXPECT_TRUE(result.get().empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].first, "History file unreadable");
        EXPECT_EQ(log.lines()[0].second.at("reason"), c.reason);
        auto aside = keptAside(folder / "Plovermarch");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(log.lines()[0].second.at("keptAside"), aside.front().filename().string());

        const History next = {{"/b", {record("/b", 2)}}};
        store.save(next);
        ASSERT_TRUE(store.drain(10s));
        EXPECT_EQ(fileHistory(store), next);
        EXPECT_EQ(keptAside(folder / "Plovermarch"), aside);
    }
}

TEST_F(ResultStoreFileTest, ASaveBeforeAnyLoadKeepsADamagedFileAside) {
    writeTextFile(file_, "{\"\\/a\":[{\"schemaVersion\":1}]}");
    const History next = {{"/b", {record("/b", 2)}}};
    store_.save(next);
    ASSERT_TRUE(store_.drain(10s));
    EXPECT_EQ(fileHistory(store_), next);
    auto aside = keptAside(folder_ / "Plovermarch");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readTextFile(aside.front()), "{\"\\/a\":[{\"schemaVersion\":1}]}");
}

TEST(ResultStoreTemporariesTest, LoadRemovesOnlyTemporariesOlderThanAMinute) {
    TempFolder folder;
    ResultStore store(folder.path());
    const auto stale = folder / "results.json.tmp-AbC123";
    const auto fresh = folder / "results.json.tmp-XyZ789";
    const auto other = folder / "notes.tmp-AbC123";
    for (const auto& file : {stale, fresh, other}) writeTextFile(file, "partial");
    const auto longAgo = std::filesystem::file_time_type::clock::now() - 2min;
    std::filesystem::last_write_time(stale, longAgo);
    std::filesystem::last_write_time(other, longAgo);
    const auto staleFolder = folder / "results.json.tmp-folder";
    std::filesystem::create_directory(staleFolder);
    std::filesystem::last_write_time(staleFolder, longAgo);

    EXPECT_TRUE(store.load().empty());
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(fresh));
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_TRUE(std::filesystem::exists(staleFolder));
}

TEST(ResultStoreFolderTest, AFolderAtTheFileNameIsLoggedOncePerStart) {
    TempFolder folder;
    LogLines log;
    ResultStore store(folder.path(), log.sink());
    std::filesystem::create_directory(*store.fileURL());
    writeTextFile(*store.fileURL() / "inside", "mine");

    EXPECT_TRUE(store.load().empty());
    store.save({{"/a", {record("/a", 1)}}});
    store.save({{"/a", {record("/a", 2)}}});
    ASSERT_TRUE(store.drain(10s));

    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].first, "History not saved");
    EXPECT_EQ(log.lines()[0].second.at("reason"), "it is a folder");
    EXPECT_EQ(readTextFile(*store.fileURL() / "inside"), "mine");
    EXPECT_TRUE(keptAside(folder.path()).empty());
}

TEST_F(ResultStoreFileTest, LeavesOutOnlyTheRecordThatCannotBeEncoded) {
    BenchmarkResult broken = record("/a", 2);
    broken.profiles.front().mbPerSecMedian = std::numeric_limits<double>::quiet_NaN();
    const BenchmarkResult good = record("/a", 1);
    const BenchmarkResult other = record("/b", 1);
    BenchmarkResult onlyBroken = broken;
    onlyBroken.volumeMountPath = "/c";

    store_.save({{"/a", {broken, good}}, {"/b", {other}}, {"/c", {onlyBroken}}});
    ASSERT_TRUE(store_.drain(10s));
    EXPECT_EQ(fileHistory(store_), (History{{"/a", {good}}, {"/b", {other}}}));
}

TEST_F(ResultStoreFileTest, TwoQuickSavesLeaveTheSecond) {
    const History first = {{"/a", {record("/a", 1)}}};
    const History second = {{"/b", {record("/b", 2)}}, {"/empty", {}}};
    store_.save(first);
    store_.save(second);
    ASSERT_TRUE(store_.drain(10s));
    EXPECT_EQ(fileHistory(store_), (History{{"/b", {record("/b", 2)}}}));
}

TEST(ResultStoreTest, WithoutAFolderDoesNothing) {
    ResultStore store(std::nullopt);
    EXPECT_FALSE(store.fileURL());
    EXPECT_TRUE(store.load().empty());
    store.save({{"/a", {record("/a", 1)}}});
    EXPECT_TRUE(store.drain(10s));
}

// Whether a save is under way: a temporary file is there, or the file is not whole.
bool saveUnderWay(const std::filesystem::path& folder, std::uintmax_t wholeSize) {
    std::error_code error;
    if (std::filesystem::file_size(folder / "results.json", error) != wholeSize) return true;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().string().starts_with("results.json.tmp")) return true;
    }
    return false;
}

// A child process saves two large histories by turns and is killed in the middle of a write;
// the file must then hold one of them whole.
TEST(ResultStoreTest, AKilledSaveNeverLeavesATruncatedFile) {
    TempFolder folder;
    History a, b;
    for (int volume = 0; volume < 8; ++volume) {
        std::string path = "/volume" + std::to_string(volume);
        for (int i = 0; i < 24; ++i) {
            a[path].push_back(record(path, i));
            b[path].push_back(record(path, i + 100));
        }
    }
    a = ResultStore::normalize(a);
    b = ResultStore::normalize(b);
    const auto wholeSize = encoded(a).size();
    ASSERT_EQ(encoded(b).size(), wholeSize);

    for (int round = 0; round < 5; ++round) {
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        pid_t child = ::fork();
        if (child == 0) {
            ::close(saved[0]);
            ResultStore store(folder.path());
            for (bool even = true;; even = !even) {
                store.save(even ? a : b);
                store.drain(hours(1));
                if (::write(saved[1], "s", 1) != 1) ::_exit(1);
            }
        }
        ::close(saved[1]);
        char byte;
        ASSERT_EQ(::read(saved[0], &byte, 1), 1);
        auto deadline = steady_clock::now() + 10s;
        while (!saveUnderWay(folder.path(), wholeSize) && steady_clock::now() < deadline) {
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(saved[0]);

        History onDisk = ResultStore(folder.path()).load();
        EXPECT_TRUE(onDisk == a || onDisk == b) << "round " << round;
        EXPECT_TRUE(keptAside(folder.path()).empty());
    }
}

}  // namespace
}  // namespace plovermarch
