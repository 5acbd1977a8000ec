#include <gmock/gmock.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>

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
