#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/History.h"
#include "data/RecordJson.h"

namespace plovermarch {
namespace {

TEST(HistoryKey, UTF8PathsAreTheirOwnKeysOtherBytesAreEscaped) {
    struct Case {
        const char* name;
        std::string path;
        std::string key;
    } cases[] = {
        {"ASCII", "/mnt/data", "/mnt/data"},
        {"UTF-8 letters", "/media/caf\xC3\xA9 \xF0\x9F\x92\xBE",
         "/media/caf\xC3\xA9 \xF0\x9F\x92\xBE"},
        {"a percent sign in UTF-8", "/mnt/50%", "/mnt/50%"},
        {"Latin-1 byte", "/mnt/caf\xE9", "bytes:/mnt/caf%E9"},
        {"percent sign beside a bad byte", "/mnt/50%\xE9", "bytes:/mnt/50%25%E9"},
        {"UTF-8 kept beside a bad byte", "/mnt/\xC3\xA9\xFF", "bytes:/mnt/\xC3\xA9%FF"},
        {"overlong slash", "/mnt/\xC0\xAF", "bytes:/mnt/%C0%AF"},
        {"surrogate", "/mnt/\xED\xA0\x80", "bytes:/mnt/%ED%A0%80"},
        {"beyond U+10FFFF", "/mnt/\xF4\x90\x80\x80", "bytes:/mnt/%F4%90%80%80"},
        {"cut-off sequence", "/mnt/\xE2\x82", "bytes:/mnt/%E2%82"},
        {"a UTF-8 text that looks escaped", "bytes:/mnt/caf%E9", "bytes:bytes:/mnt/caf%25E9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(historyKey(c.path), c.key);
    }
}

TEST(HistoryKey, DistinctPathsKeepDistinctKeysThatReadBackFromTheFile) {
    const std::string paths[] = {"/mnt/caf\xE9",  "/mnt/caf\xE8",         "/mnt/caf%E9",
                                 "/mnt/caf%25E9", "/mnt/caf\xEF\xBF\xBD", "bytes:/mnt/caf%E9"};
    History history;
    for (const std::string& path : paths) {
        BenchmarkResult result;
        result.volumeMountPath = path;
        history[historyKey(path)].push_back(result);
    }
    ASSERT_EQ(history.size(), std::size(paths));

    const auto decoded = decodeHistory(encodeHistoryCompact(history).value());
    ASSERT_TRUE(decoded.ok());
    std::set<std::string> keys;
    for (const auto& [key, results] : decoded.value()) keys.insert(key);
    for (const std::string& path : paths) EXPECT_EQ(keys.count(historyKey(path)), 1u) << path;
}

}  // namespace
}  // namespace plovermarch
