#pragma once
// An Env for tests: the real one underneath, with any call made to fail with a chosen errno,
// the requests of a pass handed to a hook, and every call counted. Set it up before a pass;
// the counters and the request hook are safe to use from the pass's worker threads.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "engine/Env.h"

namespace plovermarch::test {

// One read or write as the pool issued it.
struct Request {
    bool write = false;
    const void* buffer = nullptr;
    std::int64_t count = 0;
    std::int64_t offset = 0;
};

class FakeEnv : public EnvWrapper {
public:
    FakeEnv() : EnvWrapper(Env::posix()) {}

    // Calls are named as the Env methods ("fsync", "truncate", ...); a scripted call gives
    // `answer` instead of reaching the real file system.
    void script(const std::string& call, SysResult answer) {
        EXPECT_TRUE(kScriptable.count(call)) << "no scriptable call named " << call;
        answers_[call] = answer;
    }
    void failWith(const std::string& call, int error) { script(call, {-1, error}); }
    int calls(const std::string& call) const {
        const std::lock_guard lock(mutex_);
        const auto found = counts_.find(call);
        return found == counts_.end() ? 0 : found->second;
    }

    // Answers every pread and pwrite when set; called concurrently by the workers.
    std::function<SysResult(const Request&)> onRequest;
    // Answers directIOAlignment when set.
    std::optional<DirectIOAlignment> alignment;

    SysResult openReadWrite(const std::string& path) override {
        return scripted("openReadWrite", [&] { return target().openReadWrite(path); });
    }
    SysResult createFresh(int folderFd, const std::string& name) override {
        return scripted("createFresh", [&] { return target().createFresh(folderFd, name); });
    }
    SysResult isRegularFile(int fd) override {
        return scripted("isRegularFile", [&] { return target().isRegularFile(fd); });
    }
    SysResult enableDirectIO(int fd) override {
        return scripted("enableDirectIO", [&] { return target().enableDirectIO(fd); });
    }
    DirectIOAlignment directIOAlignment(int fd) override {
        count("directIOAlignment");
        return alignment ? *alignment : target().directIOAlignment(fd);
    }
    SysResult preallocate(int fd, std::int64_t length) override {
        return scripted("preallocate", [&] { return target().preallocate(fd, length); });
    }
    SysResult truncate(int fd, std::int64_t length) override {
        return scripted("truncate", [&] { return target().truncate(fd, length); });
    }
    SysResult fsync(int fd) override {
        return scripted("fsync", [&] { return target().fsync(fd); });
    }
    SysResult fdatasync(int fd) override {
        return scripted("fdatasync", [&] { return target().fdatasync(fd); });
    }
    SysResult close(int fd) override {
        return scripted("close", [&] { return target().close(fd); });
    }
    SysResult pread(int fd, void* buffer, std::int64_t count, std::int64_t offset) override {
        requests_.fetch_add(1, std::memory_order_relaxed);
        if (onRequest) return onRequest({false, buffer, count, offset});
        return target().pread(fd, buffer, count, offset);
    }
    SysResult pwrite(int fd, const void* buffer, std::int64_t count, std::int64_t offset) override {
        requests_.fetch_add(1, std::memory_order_relaxed);
        if (onRequest) return onRequest({true, buffer, count, offset});
        return target().pwrite(fd, buffer, count, offset);
    }

    // Reads and writes issued so far.
    std::int64_t requests() const { return requests_.load(); }

private:
    static inline const std::set<std::string> kScriptable = {
        "openReadWrite", "createFresh", "isRegularFile", "enableDirectIO", "preallocate",
        "truncate",      "fsync",       "fdatasync",     "close"};

    void count(const std::string& call) {
        const std::lock_guard lock(mutex_);
        ++counts_[call];
    }
    template <typename Call>
    SysResult scripted(const std::string& call, Call real) {
        count(call);
        const auto answer = answers_.find(call);
        if (answer != answers_.end()) return answer->second;
        return real();
    }

    std::map<std::string, SysResult> answers_;  // set before use, then only read
    mutable std::mutex mutex_;
    std::map<std::string, int> counts_;
    std::atomic<std::int64_t> requests_{0};
};

}  // namespace plovermarch::test
