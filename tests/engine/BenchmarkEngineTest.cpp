#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ByteCountText.h"
#include "data/RecordJson.h"
#include "engine/BenchmarkEngine.h"
#include "engine/DirectTarget.h"
#include "engine/FakeEnv.h"
#include "engine/ProfileCatalogue.h"
#include "engine/ResultDump.h"
#include "engine/RunRecorder.h"
#include "engine/VolumeNaming.h"
#include "engine/WorkingFolder.h"
#include "support/TempFolder.h"
#include "support/TmpfsMount.h"

namespace plovermarch {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr std::int64_t MiB = 1024 * 1024;
constexpr std::int64_t GiB = 1024 * MiB;

// A Quick-shaped budget small enough for a test: 16 MiB in 2 MiB segments. A timed pass's
// deadline is set before its buffer is filled, so it must outlast that set-up.
RunBudget tinyBudget() { return {0.1, 0.1, 16, 32, 16 * MiB, 2 * MiB, 60}; }

const progress::Status* statusOf(const BenchmarkProgress& e) {
    return std::get_if<progress::Status>(&e);
}
const progress::Segment* segmentOf(const BenchmarkProgress& e) {
    return std::get_if<progress::Segment>(&e);
}

bool isStatus(const BenchmarkProgress& e, BenchmarkPhase phase) {
    const auto* s = statusOf(e);
    return s != nullptr && s->phase == phase;
}

bool isSegment(const BenchmarkProgress& e, const char* kind, std::int64_t index) {
    const auto* s = segmentOf(e);
    return s != nullptr && s->kind == kind && s->sample.index == index;
}

class FailingTarget final : public BenchmarkTarget {
public:
    explicit FailingTarget(std::string mountPath) : mountPath_(std::move(mountPath)) {}
    std::string volumeMountPath() const override { return mountPath_; }
    Result<std::shared_ptr<AcquiredWorkspace>, BenchmarkTargetError> acquireWorkspace()
        const override {
        return fail(BenchmarkTargetError::notWritable());
    }

private:
    std::string mountPath_;
};

// Requests, flushes and space reservations succeed without writing, so a test can run with a
// test file larger than it may write. The file itself is real.
class NullIOEnv : public test::FakeEnv {
public:
    NullIOEnv() {
        onRequest = [](const test::Request& r) { return SysResult{r.count, 0}; };
    }
    SysResult preallocate(int, std::int64_t) override { return {0, 0}; }
    SysResult fsync(int) override { return {0, 0}; }
};

class EngineRun : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_CACHE_HOME", caches_.path().c_str(), 1);
        ::unsetenv("PLOVERMARCH_DUMP_RESULT");
    }
    void TearDown() override { ::unsetenv("XDG_CACHE_HOME"); }

    // One whole run of the real engine on `mountPath`; returns every event.
    std::vector<BenchmarkProgress> runOn(
        const fs::path& mountPath, RunBudget budget, std::int64_t iterations = 2,
        std::function<void(BenchmarkEngine&, const BenchmarkProgress&)> onEvent = {},
        Env& env = Env::posix()) {
        recorder_.emplace(workingFolder(mountPath.string()));
        BenchmarkEngine engine(env);
        if (onEvent) {
            recorder_->onEvent = [&](const BenchmarkProgress& e) { onEvent(engine, e); };
        }
        engine.run(recorder_->sink(), DirectTarget(mountPath.string()), budget, iterations,
                   "Quick");
        return recorder_->waitForEnd();
    }

    // Exactly one terminal event, the last one, with the file closed and the folder gone.
    void expectCleanEnd(const std::vector<BenchmarkProgress>& events) {
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(std::count_if(events.begin(), events.end(), isTerminal), 1);
        EXPECT_TRUE(isTerminal(events.back()));
        EXPECT_FALSE(recorder_->folderLeftAtEnd());
        EXPECT_EQ(recorder_->testFilesOpenAtEnd(), 0);
    }

    test::TempFolder caches_;
    test::TempFolder volume_;
    std::optional<test::RunRecorder> recorder_;
};

TEST_F(EngineRun, FailedAcquisitionSendsExactlyTwoEvents) {
    for (const std::string path : {"/", "/media/Data Disk"}) {
        SCOPED_TRACE(path);
        test::RunRecorder recorder("/nonexistent");
        BenchmarkEngine engine;
        engine.run(recorder.sink(), FailingTarget(path), tinyBudget(), 2, "Quick");

        // Both are there when run returns: no background work was started.
        const auto events = recorder.waitForEnd();
        ASSERT_EQ(events.size(), 2u);
        const auto* acquiring = statusOf(events[0]);
        ASSERT_NE(acquiring, nullptr);
        EXPECT_EQ(acquiring->phase, BenchmarkPhase::acquiring);
        EXPECT_EQ(acquiring->message, "Acquiring " + path + "\u2026");
        EXPECT_EQ(acquiring->fraction, 0);
        const auto* failed = std::get_if<progress::Failed>(&events[1]);
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->message, "Plovermarch couldn't write to " + volumeName(path) +
                                       ". The volume may be read-only, or you may not have "
                                       "permission. Try a different volume.");
    }
}

TEST_F(EngineRun, CompletedRunSendsEveryStepInOrderWithItsFraction) {
    const RunBudget budget = tinyBudget();
    const auto events = runOn(volume_.path(), budget);
    expectCleanEnd(events);
    ASSERT_TRUE(std::holds_alternative<progress::Completed>(events.back()));

    std::size_t i = 0;
    auto next = [&]() -> const BenchmarkProgress& {
        EXPECT_LT(i, events.size());
        return events[std::min(i++, events.size() - 1)];
    };
    auto expectStatus = [&](BenchmarkPhase phase, const std::string& message, double fraction) {
        const auto* s = statusOf(next());
        ASSERT_NE(s, nullptr) << "event " << i - 1;
        EXPECT_EQ(s->phase, phase) << "event " << i - 1;
        EXPECT_EQ(s->message, message) << "event " << i - 1;
        EXPECT_NEAR(s->fraction, fraction, 1e-12) << "event " << i - 1;
    };

    expectStatus(BenchmarkPhase::acquiring, "Acquiring " + volume_.path().string() + "\u2026", 0);
    expectStatus(BenchmarkPhase::preparing,
                 "Preparing test file (" + decimalByteCount(16 * MiB) + ")\u2026", 0.05);
    int filling = 0;
    while (i < events.size() && isStatus(events[i], BenchmarkPhase::preparing)) {
        const auto* s = statusOf(events[i++]);
        EXPECT_THAT(s->message, StartsWith("Writing test file \u2014 "));
        EXPECT_THAT(s->message, HasSubstr(" of " + decimalByteCount(16 * MiB) + "\u2026"));
        EXPECT_GE(s->fraction, 0.05);
        EXPECT_LE(s->fraction, 0.10);
        ++filling;
    }
    EXPECT_GE(filling, 1);

    const auto catalogue = ProfileSpec::standardProfiles(budget);
    for (int iteration = 1; iteration <= 2; ++iteration) {
        for (std::size_t s = 0; s < catalogue.size(); ++s) {
            const double k = (iteration - 1) * 9.0 + s;
            expectStatus(BenchmarkPhase::profiles,
                         catalogue[s].label + " \u2014 run " + std::to_string(iteration) + "/2",
                         0.10 + k / 18 * 0.45);
        }
    }
    for (const auto& step : ProfileSpec::qdSweepProfiles(budget)) {
        expectStatus(BenchmarkPhase::sweep, step.label, 0.58);
    }
    expectStatus(BenchmarkPhase::sustainedWrite, "Sustained write (SLC-cliff)\u2026", 0.62);
    for (int c = 1; c <= 8; ++c) {
        EXPECT_TRUE(isSegment(next(), "write", c - 1));
        expectStatus(BenchmarkPhase::sustainedWrite,
                     "Writing segment " + std::to_string(c) + " of 8\u2026", 0.62 + 0.025 * c);
    }
    expectStatus(BenchmarkPhase::sustainedRead, "Sustained read (thermal)\u2026", 0.82);
    for (int c = 1; c <= 8; ++c) {
        EXPECT_TRUE(isSegment(next(), "read", c - 1));
        expectStatus(BenchmarkPhase::sustainedRead,
                     "Reading segment " + std::to_string(c) + " of 8\u2026", 0.82 + 0.15 * c / 8);
    }
    expectStatus(BenchmarkPhase::aggregating, "Finalising\u2026", 0.97);
    expectStatus(BenchmarkPhase::done, "Done", 1.0);
    EXPECT_EQ(i + 1, events.size());

    const BenchmarkResult& r = std::get<progress::Completed>(events.back()).result;
    EXPECT_EQ(r.schemaVersion, 1);
    EXPECT_EQ(r.volumeMountPath, volume_.path().string());
    EXPECT_EQ(r.volumeName, volumeName(volume_.path().string()));
    EXPECT_FALSE(r.fsType.empty());
    EXPECT_NE(r.fsType, "unknown");
    EXPECT_TRUE(r.interfaceSpeed.has_value());
    EXPECT_EQ(r.testFileBytes, 16 * MiB);
    EXPECT_EQ(r.iterations, 2);
    EXPECT_EQ(r.runMode, "Quick");
    EXPECT_LE(r.startedAt, r.finishedAt);
    ASSERT_EQ(r.profiles.size(), 9u);
    for (std::size_t s = 0; s < catalogue.size(); ++s) {
        EXPECT_EQ(r.profiles[s].id, catalogue[s].id);
        EXPECT_EQ(r.profiles[s].iterations, 2);
        EXPECT_EQ(r.profiles[s].ioErrors, 0) << catalogue[s].id;
        // A timed pass on a loaded machine may end before its workers start; a counted one
        // always measures.
        if (catalogue[s].stop.kind == StopCondition::Kind::opsPerWorker) {
            EXPECT_GT(r.profiles[s].mbPerSecMedian, 0) << catalogue[s].id;
        }
    }
    ASSERT_EQ(r.qdSweep.size(), 4u);
    for (const auto& step : r.qdSweep) EXPECT_GT(step.iopsMedian, 0) << step.id;
    ASSERT_TRUE(r.writeCliff && r.readThermal && r.inferredHealth);
    EXPECT_EQ(r.writeCliff->segments.size(), 8u);
    EXPECT_EQ(r.writeCliff->totalBytes, 16 * MiB);
    EXPECT_EQ(r.readThermal->totalBytes, 16 * MiB);
    EXPECT_NE(r.writeCliff->durability, "n/a");
    EXPECT_EQ(r.durabilityNote.has_value(), r.writeCliff->durability == "fsyncFallback");
    EXPECT_FALSE(r.cancelled);
    EXPECT_FALSE(r.cacheContaminationWarning);
    EXPECT_TRUE(r.jsonData().ok());
}

TEST_F(EngineRun, DumpFolderReceivesTheCompletedResult) {
    test::TempFolder dumps;
    const fs::path folder = dumps / "calibration" / "runs";  // made when missing
    ::setenv("PLOVERMARCH_DUMP_RESULT", folder.c_str(), 1);
    ::testing::internal::CaptureStdout();
    const auto events = runOn(volume_.path(), tinyBudget(), 1);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    ::unsetenv("PLOVERMARCH_DUMP_RESULT");
    expectCleanEnd(events);
    ASSERT_TRUE(std::holds_alternative<progress::Completed>(events.back()));
    const BenchmarkResult& sent = std::get<progress::Completed>(events.back()).result;

    const fs::path file = folder / resultDumpFileName(sent);
    EXPECT_EQ(printed,
              "[BenchmarkEngine] CALIBRATION: dumped run JSON \u2192 " + file.string() + "\n");
    const auto decoded = decodeResult(test::readTextFile(file));
    ASSERT_TRUE(decoded.ok()) << decoded.error().detail;
    BenchmarkResult expected = sent;
    expected.startedAt = std::chrono::floor<std::chrono::seconds>(sent.startedAt);
    expected.finishedAt = std::chrono::floor<std::chrono::seconds>(sent.finishedAt);
    EXPECT_EQ(decoded.value(), expected);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// Where a test cancels: on the first event that matches, from inside the sink.
struct CancelPoint {
    const char* name;
    std::function<bool(const BenchmarkProgress&)> matches;
    std::function<void(const std::vector<BenchmarkProgress>&)> expectReached;
};

long countIf(const std::vector<BenchmarkProgress>& events,
             const std::function<bool(const BenchmarkProgress&)>& pred) {
    return std::count_if(events.begin(), events.end(), pred);
}

TEST_F(EngineRun, CancelEndsTheRunAtTheNextCheckAndCleansUp) {
    auto profileStatus = [](const BenchmarkProgress& e) {
        return isStatus(e, BenchmarkPhase::profiles);
    };
    auto sweepStatus = [](const BenchmarkProgress& e) {
        return isStatus(e, BenchmarkPhase::sweep);
    };
    auto writeSegment = [](const BenchmarkProgress& e) {
        return segmentOf(e) != nullptr && segmentOf(e)->kind == "write";
    };
    auto readSegment = [](const BenchmarkProgress& e) {
        return segmentOf(e) != nullptr && segmentOf(e)->kind == "read";
    };
    int sweepSeen = 0;
    const CancelPoint points[] = {
        {"while filling",
         [](const BenchmarkProgress& e) { return isStatus(e, BenchmarkPhase::preparing); },
         [&](const auto& events) { EXPECT_EQ(countIf(events, profileStatus), 0); }},
        {"at the first profile", profileStatus,
         [&](const auto& events) { EXPECT_EQ(countIf(events, profileStatus), 1); }},
        {"between sweep steps",
         [&](const BenchmarkProgress& e) { return sweepStatus(e) && ++sweepSeen == 2; },
         [&](const auto& events) {
             EXPECT_EQ(countIf(events, sweepStatus), 2);
             EXPECT_EQ(countIf(events, writeSegment), 0);
         }},
        {"during write segment 3", [](const auto& e) { return isSegment(e, "write", 2); },
         [&](const auto& events) {
             EXPECT_EQ(countIf(events, writeSegment), 3);
             EXPECT_EQ(
                 countIf(events,
                         [](const auto& e) { return isStatus(e, BenchmarkPhase::sustainedRead); }),
                 0);
         }},
        {"during read segment 2", [](const auto& e) { return isSegment(e, "read", 1); },
         [&](const auto& events) {
             EXPECT_EQ(countIf(events, writeSegment), 8);
             EXPECT_EQ(countIf(events, readSegment), 2);
         }},
    };
    for (const CancelPoint& point : points) {
        SCOPED_TRACE(point.name);
        bool cancelled = false;
        const auto events =
            runOn(volume_.path(), tinyBudget(), 2, [&](BenchmarkEngine& engine, const auto& e) {
                if (!cancelled && point.matches(e)) {
                    cancelled = true;
                    engine.cancel();
                }
            });
        expectCleanEnd(events);
        EXPECT_TRUE(cancelled);
        EXPECT_TRUE(std::holds_alternative<progress::Cancelled>(events.back()));
        point.expectReached(events);
    }
}

// A process that exits mid-run through its exit handlers (exit(), as Qt does when its display
// goes away) cancels the run and removes its working folder before it is gone.
TEST_F(EngineRun, AnExitMidRunRemovesTheWorkingFolderFirst) {
    const fs::path folder = workingFolder(volume_.path().string());
    const pid_t child = ::fork();
    if (child == 0) {
        std::mutex lock;
        std::condition_variable changed;
        bool measuring = false;
        // Never destroyed, which would end the run the ordinary way: exit() finds it going.
        auto* engine = new BenchmarkEngine;
        engine->run(
            [&](BenchmarkProgress event) {
                if (!isStatus(event, BenchmarkPhase::profiles)) return;
                std::lock_guard guard(lock);
                measuring = true;
                changed.notify_all();
            },
            DirectTarget(volume_.path().string()), tinyBudget(), 2, "Quick");
        std::unique_lock guard(lock);
        if (!changed.wait_for(guard, std::chrono::seconds(60), [&] { return measuring; })) {
            ::_exit(2);
        }
        if (!fs::exists(folder / "benchmark.bin")) ::_exit(3);
        guard.unlock();
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "2: the run never measured; 3: no test file";
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(EngineRun, CancelDuringTheLastReadSegmentComesTooLate) {
    const auto events =
        runOn(volume_.path(), tinyBudget(), 1, [](BenchmarkEngine& engine, const auto& e) {
            if (isSegment(e, "read", 7)) engine.cancel();
        });
    expectCleanEnd(events);
    EXPECT_TRUE(std::holds_alternative<progress::Completed>(events.back()));
}

TEST_F(EngineRun, NothingThrownLeavesTheRunsThreads) {
    const std::string vol = volumeName(volume_.path().string());
    const struct {
        const char* name;
        BenchmarkPhase throwsAt;
        bool completes;
    } cases[] = {
        {"fill monitor", BenchmarkPhase::preparing, true},
        {"pipeline", BenchmarkPhase::profiles, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool thrown = false;
        const auto events =
            runOn(volume_.path(), tinyBudget(), 1, [&](BenchmarkEngine&, const auto& e) {
                const auto* s = statusOf(e);
                if (thrown || s == nullptr || s->phase != c.throwsAt ||
                    s->message.rfind("Preparing", 0) == 0) {
                    return;
                }
                thrown = true;
                throw std::runtime_error("sink broke");
            });
        expectCleanEnd(events);
        EXPECT_TRUE(thrown);
        if (c.completes) {
            EXPECT_TRUE(std::holds_alternative<progress::Completed>(events.back()));
        } else {
            const auto* failed = std::get_if<progress::Failed>(&events.back());
            ASSERT_NE(failed, nullptr);
            EXPECT_EQ(failed->message,
                      "The benchmark on " + vol + " stopped unexpectedly. (sink broke)");
        }
    }
}

// Cancels from inside the first write request of the first profile pass, so the cancel meets a
// pass that is registered and running; counts the requests that still follow.
class CancellingEnv : public EnvWrapper {
public:
    CancellingEnv() : EnvWrapper(Env::posix()) {}
    std::function<void()> cancel;
    std::atomic<bool> profilesStarted{false};
    std::atomic<bool> cancelSent{false};
    std::atomic<int> requestsAfterCancel{0};

    SysResult pwrite(int fd, const void* buffer, std::int64_t count, std::int64_t offset) override {
        if (cancelSent) {
            ++requestsAfterCancel;
        } else if (profilesStarted && !cancelSent.exchange(true)) {
            cancel();
        }
        return target().pwrite(fd, buffer, count, offset);
    }
};

TEST_F(EngineRun, CancelStopsARunningProfilePassBeforeItsWorkersNextRequests) {
    RunBudget budget = tinyBudget();
    budget.seqSeconds = 600;  // never ends by itself within the test
    CancellingEnv env;
    BenchmarkEngine* running = nullptr;
    env.cancel = [&] { running->cancel(); };
    const auto events = runOn(
        volume_.path(), budget, 2,
        [&](BenchmarkEngine& engine, const auto& e) {
            running = &engine;
            if (isStatus(e, BenchmarkPhase::profiles)) env.profilesStarted = true;
        },
        env);
    expectCleanEnd(events);
    EXPECT_TRUE(std::holds_alternative<progress::Cancelled>(events.back()));
    EXPECT_TRUE(env.cancelSent);
    // At most the requests the other seven workers of the Q8 pass had already begun.
    EXPECT_LE(env.requestsAfterCancel, 7);
    EXPECT_EQ(countIf(events, [](const auto& e) { return isStatus(e, BenchmarkPhase::profiles); }),
              1);
}

// Makes one write of the fill fail once, with a chosen errno.
class FailingFillEnv : public EnvWrapper {
public:
    explicit FailingFillEnv(int error) : EnvWrapper(Env::posix()), error_(error) {}
    SysResult pwrite(int fd, const void* buffer, std::int64_t count, std::int64_t offset) override {
        if (offset == 4 * MiB && !failed_.exchange(true)) return {-1, error_};
        return target().pwrite(fd, buffer, count, offset);
    }

private:
    const int error_;
    std::atomic<bool> failed_{false};
};

TEST_F(EngineRun, FillThatMetAnErrorFailsWithTheSentenceOfThatError) {
    const std::string vol = volumeName(volume_.path().string());
    const struct {
        int error;
        std::string sentence;
    } cases[] = {
        {ENOSPC, "Not enough free space on " + vol + " to run the benchmark."},
        {EIO, "The benchmark failed: " + vol +
                  " became unavailable \u2014 the volume may have been unplugged or "
                  "disconnected."},
        {EFBIG, "Plovermarch couldn't prepare the test file on " + vol + ". (" +
                    std::strerror(EFBIG) + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        FailingFillEnv env(c.error);
        const auto events = runOn(volume_.path(), tinyBudget(), 2, {}, env);
        expectCleanEnd(events);
        const auto* failed = std::get_if<progress::Failed>(&events.back());
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->message, c.sentence);
        EXPECT_EQ(
            countIf(events, [](const auto& e) { return isStatus(e, BenchmarkPhase::profiles); }),
            0);
    }
}

// A tmpfs as large as a scaled run needs: free space is what the preflight reads, and nothing
// is written until the test says so.
constexpr std::int64_t kRoomyTmpfs = 3 * GiB + 512 * MiB;

TEST_F(EngineRun, PreflightRefusalFailsBeforeAnyTestFileExists) {
    test::TmpfsMount tmpfs(64 * MiB);
    if (!tmpfs.mounted()) GTEST_SKIP() << tmpfs.why();
    const auto events = runOn(tmpfs.path(), tinyBudget());
    expectCleanEnd(events);
    ASSERT_EQ(events.size(), 2u);
    const auto* failed = std::get_if<progress::Failed>(&events.back());
    ASSERT_NE(failed, nullptr);
    EXPECT_THAT(failed->message, StartsWith("Not enough space on "));
}

TEST_F(EngineRun, ScaledPreflightRunsWithTheSmallerFile) {
    test::TmpfsMount tmpfs(kRoomyTmpfs);
    if (!tmpfs.mounted()) GTEST_SKIP() << tmpfs.why();
    RunBudget budget = tinyBudget();
    budget.sustainedBytes = 2 * GiB;
    budget.segmentBytes = 256 * MiB;
    NullIOEnv env;  // the file may not really be written: it would fill this machine's memory
    const auto events = runOn(tmpfs.path(), budget, 1, {}, env);
    expectCleanEnd(events);
    ASSERT_GE(events.size(), 3u);
    const auto* scaled = statusOf(events[1]);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->phase, BenchmarkPhase::acquiring);
    EXPECT_EQ(scaled->fraction, 0.02);
    ASSERT_TRUE(std::holds_alternative<progress::Completed>(events.back()));
    const std::int64_t size = std::get<progress::Completed>(events.back()).result.testFileBytes;
    EXPECT_GE(size, GiB);
    EXPECT_LT(size, 2 * GiB);
    EXPECT_THAT(scaled->message,
                HasSubstr("Running a scaled test of " + decimalByteCount(size) + " instead."));
    EXPECT_TRUE(isStatus(events[2], BenchmarkPhase::preparing));
}

TEST_F(EngineRun, VolumeFillingUpDuringTheFillFailsWithTheNoSpaceSentence) {
    test::TmpfsMount tmpfs(kRoomyTmpfs);
    if (!tmpfs.mounted()) GTEST_SKIP() << tmpfs.why();
    RunBudget budget = tinyBudget();
    budget.sustainedBytes = 2 * GiB;
    // The preflight saw room for a scaled file; then the volume shrinks to 48 MiB, so the fill
    // meets ENOSPC after writing that much.
    const auto events = runOn(tmpfs.path(), budget, 2, [&](BenchmarkEngine&, const auto& e) {
        const auto* s = statusOf(e);
        if (s != nullptr && s->fraction == 0.02) {
            ASSERT_EQ(::mount("tmpfs", tmpfs.path().c_str(), "tmpfs", MS_REMOUNT, "size=48m"), 0)
                << std::strerror(errno);
        }
    });
    expectCleanEnd(events);
    const auto* failed = std::get_if<progress::Failed>(&events.back());
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->message, "Not enough free space on " + volumeName(tmpfs.path().string()) +
                                   " to run the benchmark.");
}

}  // namespace
}  // namespace plovermarch
