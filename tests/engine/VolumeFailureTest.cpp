// A volume that fails under a run, on loop-mounted ext4 volumes made by the test (root only):
// its journal aborted or the volume lazily unmounted at each step of a run. Each ends the run
// as failed within seconds, with the sentence of what happened and no result.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <string>

#include "engine/BenchmarkEngine.h"
#include "engine/DirectTarget.h"
#include "engine/FakeEnv.h"
#include "engine/RunFailureMessages.h"
#include "engine/RunRecorder.h"
#include "engine/VolumeNaming.h"
#include "engine/WorkingFolder.h"
#include "support/LoopExt4Mount.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TempFolder.h"

namespace plovermarch {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t MiB = 1024 * 1024;
// Room for the test file beside the 2 GiB the preflight keeps free; sparse, so it takes only
// what is written.
constexpr std::int64_t kVolumeBytes = 2560 * MiB;
constexpr auto kEndsWithin = 10s;

RunBudget tinyBudget() { return {0.1, 0.1, 16, 32, 16 * MiB, 2 * MiB, 60}; }

bool isStatusOf(const BenchmarkProgress& event, BenchmarkPhase phase) {
    const auto* status = std::get_if<progress::Status>(&event);
    return status != nullptr && status->phase == phase;
}

class VolumeFailureTest : public testing::Test {
protected:
    test::TempFolder caches_;
    test::ScopedEnvironmentVariable cacheHome_{"XDG_CACHE_HOME", caches_.path().string()};
    test::ScopedEnvironmentVariable noDump_{"PLOVERMARCH_DUMP_RESULT", std::nullopt};
};

TEST_F(VolumeFailureTest, AVolumeThatFailsAtAnyStepEndsTheRunAsFailed) {
    const struct {
        const char* name;
        bool (*fail)(test::LoopExt4Mount&);
        int error;  // whose sentence the run ends with
    } failures[] = {
        {"journal aborted", [](test::LoopExt4Mount& v) { return v.abortJournal(); }, EROFS},
        {"unmounted lazily", [](test::LoopExt4Mount& v) { return v.unmountLazily(); }, ENODEV},
    };
    const BenchmarkPhase moments[] = {BenchmarkPhase::preparing, BenchmarkPhase::profiles,
                                      BenchmarkPhase::sweep, BenchmarkPhase::sustainedWrite,
                                      BenchmarkPhase::sustainedRead};
    for (const auto& failure : failures) {
        for (const BenchmarkPhase moment : moments) {
            SCOPED_TRACE(testing::Message() << failure.name << " at " << rawValue(moment));
            test::LoopExt4Mount volume(kVolumeBytes);
            if (!volume.mounted()) GTEST_SKIP() << volume.why();
            const std::string mountPath = volume.path().string();

            test::RunRecorder recorder(workingFolder(mountPath));
            std::atomic<bool> failed{false};
            std::chrono::steady_clock::time_point failedAt;
            recorder.onEvent = [&](const BenchmarkProgress& event) {
                if (failed || !isStatusOf(event, moment)) return;
                failedAt = std::chrono::steady_clock::now();
                EXPECT_TRUE(failure.fail(volume));
                failed = true;
            };
            BenchmarkEngine engine;
            engine.run(recorder.sink(), DirectTarget(mountPath), tinyBudget(), 2, "Quick");
            const auto events = recorder.waitForEnd(std::chrono::steady_clock::now() + 60s);
            ASSERT_TRUE(events.has_value()) << "the run never ended";
            ASSERT_TRUE(failed);
            const auto ended = recorder.waitForEnd(failedAt + kEndsWithin);
            EXPECT_TRUE(ended.has_value()) << "the run went on after its volume failed";

            EXPECT_EQ(std::count_if(events->begin(), events->end(), isTerminal), 1);
            const auto* last = std::get_if<progress::Failed>(&events->back());
            ASSERT_NE(last, nullptr) << "the run did not end as failed";
            EXPECT_EQ(last->message, ioFailureMessage(failure.error, volumeName(mountPath)));
            EXPECT_EQ(recorder.testFilesOpenAtEnd(), 0);
        }
    }
}

// A pass that works but meets an error now and then is measured, its errors counted.
class OccasionalWriteErrorEnv : public EnvWrapper {
public:
    OccasionalWriteErrorEnv() : EnvWrapper(Env::posix()) {}
    std::atomic<bool> profilesStarted{false};
    SysResult pwrite(int fd, const void* buffer, std::int64_t count, std::int64_t offset) override {
        if (profilesStarted && !failed_.exchange(true)) return {-1, EIO};
        return target().pwrite(fd, buffer, count, offset);
    }

private:
    std::atomic<bool> failed_{false};
};

TEST_F(VolumeFailureTest, OccasionalErrorsOfAWorkingPassAreCounted) {
    test::TempFolder volume;
    OccasionalWriteErrorEnv env;
    test::RunRecorder recorder(workingFolder(volume.path().string()));
    recorder.onEvent = [&](const BenchmarkProgress& event) {
        if (isStatusOf(event, BenchmarkPhase::profiles)) env.profilesStarted = true;
    };
    BenchmarkEngine engine(env);
    engine.run(recorder.sink(), DirectTarget(volume.path().string()), tinyBudget(), 1, "Quick");
    const auto events = recorder.waitForEnd();
    const auto* completed = std::get_if<progress::Completed>(&events.back());
    ASSERT_NE(completed, nullptr);
    std::int64_t errors = 0;
    for (const auto& profile : completed->result.profiles) errors += profile.ioErrors;
    EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace plovermarch
