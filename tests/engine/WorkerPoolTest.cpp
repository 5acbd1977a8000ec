#include <gtest/gtest.h>
#include <pthread.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "FakeEnv.h"
#include "engine/MonotonicClock.h"
#include "engine/PageSize.h"
#include "engine/WorkerPool.h"

namespace plovermarch {
namespace {

using test::FakeEnv;
using test::Request;

constexpr std::int64_t kMiB = 1048576;

std::string currentThreadName() {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

// The slot of the worker thread calling, from its name "PloverWorker.N".
int currentWorker() {
    const std::string name = currentThreadName();
    return std::atoi(name.substr(name.find('.') + 1).c_str());
}

// Every request by the worker that issued it, in order, answered without touching a disk:
// by `answer` (worker, its request number from 0) when given, else as a full transfer.
class RequestLog {
public:
    using Answer = std::function<SysResult(int worker, std::int64_t nth, const Request&)>;

    explicit RequestLog(FakeEnv& env, Answer answer = {}) : answer_(std::move(answer)) {
        env.onRequest = [this](const Request& request) { return record(request); };
    }

    std::vector<Request> of(int worker) const {
        const std::lock_guard lock(mutex_);
        const auto found = byWorker_.find(worker);
        return found == byWorker_.end() ? std::vector<Request>{} : found->second;
    }
    std::vector<std::int64_t> offsetsOf(int worker) const {
        std::vector<std::int64_t> offsets;
        for (const Request& request : of(worker)) offsets.push_back(request.offset);
        return offsets;
    }
    std::vector<Request> all() const {
        const std::lock_guard lock(mutex_);
        std::vector<Request> requests;
        for (const auto& [worker, own] : byWorker_) {
            requests.insert(requests.end(), own.begin(), own.end());
        }
        return requests;
    }

private:
    SysResult record(const Request& request) {
        const int worker = currentWorker();
        std::int64_t nth = 0;
        {
            const std::lock_guard lock(mutex_);
            auto& own = byWorker_[worker];
            nth = static_cast<std::int64_t>(own.size());
            own.push_back(request);
        }
        return answer_ ? answer_(worker, nth, request) : SysResult{request.count, 0};
    }

    Answer answer_;
    mutable std::mutex mutex_;
    std::map<int, std::vector<Request>> byWorker_;
};

// A fake whose flushes succeed, so passes need no real file.
struct FlushingEnv : FakeEnv {
    FlushingEnv() {
        script("fsync", {0, 0});
        script("fdatasync", {0, 0});
    }
};

PassPlan planOf(std::int64_t queueDepth, IOKind kind, bool randomOffsets, StopCondition stop,
                std::int64_t regionBytes, std::int64_t blockSize, std::int64_t baseOffset = 0) {
    return {-1, baseOffset, regionBytes, blockSize, queueDepth, kind, randomOffsets, stop};
}

TEST(WorkerPool, SequentialWorkersInterleaveBlocksAndStartOverAtTheEnd) {
    const std::int64_t block = pageSize();
    const std::int64_t base = 3 * block;
    FlushingEnv env;
    const RequestLog log(env);
    WorkerPool pool(env);
    pool.run(
        planOf(4, IOKind::write(), false, StopCondition::opsPerWorker(6), 10 * block, block, base));
    const std::vector<std::int64_t> blocks[] = {
        {0, 4, 8, 0, 4, 8}, {1, 5, 9, 1, 5, 9}, {2, 6, 2, 6, 2, 6}, {3, 7, 3, 7, 3, 7}};
    for (int worker = 0; worker < 4; ++worker) {
        SCOPED_TRACE(worker);
        std::vector<std::int64_t> expected;
        for (const std::int64_t b : blocks[worker]) expected.push_back(base + b * block);
        EXPECT_EQ(log.offsetsOf(worker), expected);
    }
}

TEST(WorkerPool, SequentialWorkersStayInsideARegionSmallerThanTheQueue) {
    const std::int64_t block = pageSize();
    struct Case {
        std::int64_t regionBytes;
        std::vector<std::int64_t> worker0, worker1;  // offsets; workers 2 and 3 send none
    } cases[] = {
        {2 * block, {0, 0, 0}, {block, block, block}},
        {block + 100, {0, 0, 0}, {}},
        {100, {0, 0, 0}, {}},  // smaller than one block: block 0 only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.regionBytes);
        FlushingEnv env;
        const RequestLog log(env);
        WorkerPool pool(env);
        const PassResult pass = pool.run(
            planOf(4, IOKind::read(), false, StopCondition::opsPerWorker(3), c.regionBytes, block));
        EXPECT_EQ(log.offsetsOf(0), c.worker0);
        EXPECT_EQ(log.offsetsOf(1), c.worker1);
        EXPECT_TRUE(log.of(2).empty());
        EXPECT_TRUE(log.of(3).empty());
        EXPECT_EQ(pass.totalBytes(),
                  static_cast<std::int64_t>(c.worker0.size() + c.worker1.size()) * block);
    }
}

TEST(WorkerPool, RandomOffsetsArePageAlignedAndInsideTheRegion) {
    const std::int64_t page = pageSize();
    const std::int64_t base = 16 * page;
    const std::int64_t block = 2 * page;
    const std::int64_t region = 256 * page + 100;
    FlushingEnv env;
    const RequestLog log(env);
    WorkerPool pool(env);
    pool.run(
        planOf(4, IOKind::read(), true, StopCondition::opsPerWorker(500), region, block, base));
    const std::vector<Request> requests = log.all();
    ASSERT_EQ(requests.size(), 2000u);
    std::set<std::int64_t> distinct;
    for (const Request& request : requests) {
        EXPECT_EQ(request.offset % page, 0) << request.offset;
        EXPECT_GE(request.offset, base);
        EXPECT_LE(request.offset + block, base + region) << request.offset;
        distinct.insert(request.offset);
    }
    // Offsets land on pages, not only on blocks, and spread over the region.
    EXPECT_GT(distinct.size(), 200u);
    EXPECT_TRUE(std::any_of(distinct.begin(), distinct.end(),
                            [&](std::int64_t offset) { return (offset - base) % block != 0; }));
}

TEST(WorkerPool, RandomOffsetsOfARegionOfOneBlockAreTheBase) {
    const std::int64_t block = pageSize();
    FlushingEnv env;
    const RequestLog log(env);
    WorkerPool pool(env);
    pool.run(
        planOf(2, IOKind::read(), true, StopCondition::opsPerWorker(20), block, block, 5 * block));
    for (const Request& request : log.all()) EXPECT_EQ(request.offset, 5 * block);
}

TEST(WorkerPool, MixedPassesDrawReadsAtTheirReadFractionAndFlush) {
    struct Case {
        double readFraction;
        double lowest, highest;  // of the share of reads
    } cases[] = {{0.7, 0.66, 0.74}, {0, 0, 0}, {1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.readFraction);
        FlushingEnv env;
        const RequestLog log(env);
        WorkerPool pool(env);
        const PassResult pass =
            pool.run(planOf(4, IOKind::mixed(c.readFraction), true,
                            StopCondition::opsPerWorker(1000), 64 * kMiB, pageSize()));
        const std::vector<Request> requests = log.all();
        const auto reads = std::count_if(requests.begin(), requests.end(),
                                         [](const Request& r) { return !r.write; });
        const double share = static_cast<double>(reads) / static_cast<double>(requests.size());
        EXPECT_GE(share, c.lowest);
        EXPECT_LE(share, c.highest);
        EXPECT_EQ(env.calls("fsync"), 1);
        EXPECT_EQ(pass.durability, FlushDurability::full);
    }
}

TEST(WorkerPool, APassThatOnlyReadsIsNotFlushed) {
    FlushingEnv env;
    const RequestLog log(env);
    WorkerPool pool(env);
    const PassResult pass = pool.run(
        planOf(2, IOKind::read(), false, StopCondition::opsPerWorker(4), kMiB, pageSize()));
    EXPECT_EQ(env.calls("fsync"), 0);
    EXPECT_EQ(pass.durability, std::nullopt);
    EXPECT_EQ(pass.totalIOErrors(), 0);
}

TEST(WorkerPool, AFailedFlushCountsAsAnErrorOfThePassAndLeavesNoDurability) {
    FakeEnv env;
    env.failWith("fsync", EIO);
    const RequestLog log(env);
    WorkerPool pool(env);
    const PassResult pass = pool.run(
        planOf(2, IOKind::write(), false, StopCondition::opsPerWorker(4), kMiB, pageSize()));
    EXPECT_EQ(pass.durability, std::nullopt);
    EXPECT_EQ(pass.flushErrors, 1);
    EXPECT_EQ(pass.totalIOErrors(), 1);
    EXPECT_EQ(pass.totalOps(), 8);
}

TEST(WorkerPool, ENOSPCEndsOnlyTheWorkerThatMetIt) {
    FlushingEnv env;
    const RequestLog log(env, [](int worker, std::int64_t nth, const Request& request) {
        if (worker == 2 && nth == 4) return SysResult{-1, ENOSPC};
        return SysResult{request.count, 0};
    });
    WorkerPool pool(env);
    const PassResult pass = pool.run(
        planOf(4, IOKind::write(), false, StopCondition::opsPerWorker(20), 64 * kMiB, pageSize()));
    ASSERT_EQ(pass.perWorker.size(), 4u);
    EXPECT_TRUE(pass.hitENOSPC);
    for (int worker = 0; worker < 4; ++worker) {
        SCOPED_TRACE(worker);
        const WorkerSamples& samples = pass.perWorker[static_cast<std::size_t>(worker)];
        EXPECT_EQ(samples.hitENOSPC, worker == 2);
        EXPECT_EQ(samples.ops, worker == 2 ? 4 : 20);
        EXPECT_EQ(samples.ioErrors, worker == 2 ? 1 : 0);
        EXPECT_EQ(samples.latencyTicks.size(), static_cast<std::size_t>(samples.ops));
    }
}

// A worker bounded by a count or bytes ends on errors it can never get past, or after a long run
// of failures; other errors are counted and it goes on.
TEST(WorkerPool, BoundedWorkersEndWhenTheFileIsGone) {
    const std::int64_t block = pageSize();
    struct Case {
        const char* name;
        SysResult failure;
        std::int64_t failures;  // requests of each worker that fail, from its first
        std::int64_t ops, ioErrors;
    } cases[] = {
        {"ENXIO", {-1, ENXIO}, 1000, 0, 1},
        {"ENODEV", {-1, ENODEV}, 1000, 0, 1},
        {"ENOTCONN", {-1, ENOTCONN}, 1000, 0, 1},
        {"ESTALE", {-1, ESTALE}, 1000, 0, 1},
        {"EBADF", {-1, EBADF}, 1000, 0, 1},
        {"end of file", {0, 0}, 1000, 0, 1},
        {"EIO", {-1, EIO}, 3, 10, 3},
        {"EINTR", {-1, EINTR}, 2, 10, 2},
        {"EIO on every request", {-1, EIO}, 1'000'000, 0, WorkerPool::consecutiveFailureLimit},
        {"EIO just short of the limit",
         {-1, EIO},
         WorkerPool::consecutiveFailureLimit - 1,
         10,
         WorkerPool::consecutiveFailureLimit - 1},
    };
    const StopCondition stops[] = {StopCondition::opsPerWorker(10),
                                   StopCondition::totalBytes(2 * 10 * block)};
    for (const auto& stop : stops) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", stop " << static_cast<int>(stop.kind));
            FlushingEnv env;
            const RequestLog log(env, [&](int, std::int64_t nth, const Request& request) {
                return nth < c.failures ? c.failure : SysResult{request.count, 0};
            });
            WorkerPool pool(env);
            const PassResult pass = pool.run(planOf(2, IOKind::read(), true, stop, kMiB, block));
            for (const WorkerSamples& samples : pass.perWorker) {
                EXPECT_EQ(samples.ops, c.ops);
                EXPECT_EQ(samples.ioErrors, c.ioErrors);
                EXPECT_FALSE(samples.hitENOSPC);
            }
        }
    }
}

// Timed workers too end at once on an error no later request can get past, so a pass on a
// volume that went away or turned read-only does not spin for its whole duration. A read-only
// volume still serves reads, and EIO may pass: those go on to the deadline.
TEST(WorkerPool, TimedWorkersEndAtOnceWhenNoRequestCanSucceed) {
    const struct {
        const char* name;
        IOKind kind;
        int error;
        bool endsAtOnce;
    } cases[] = {
        {"write on a read-only volume", IOKind::write(), EROFS, true},
        {"read of a removed device", IOKind::read(), ENODEV, true},
        {"write of a file gone stale", IOKind::write(), ESTALE, true},
        {"read on a read-only volume", IOKind::read(), EROFS, false},
        {"write meeting EIO", IOKind::write(), EIO, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlushingEnv env;
        const RequestLog log(env, [&](int, std::int64_t, const Request&) {
            return SysResult{-1, c.error};
        });
        WorkerPool pool(env);
        const PassResult pass =
            pool.run(planOf(2, c.kind, true, StopCondition::duration(0.2), kMiB, pageSize()));
        EXPECT_EQ(pool.firstError(), c.error);
        for (const WorkerSamples& samples : pass.perWorker) {
            EXPECT_EQ(samples.ops, 0);
            if (c.endsAtOnce) {
                EXPECT_EQ(samples.ioErrors, 1);
            } else {
                EXPECT_GT(samples.ioErrors, 1);
            }
        }
    }
}

TEST(WorkerPool, LimitsOfCountAndBytesPerWorker) {
    struct Case {
        const char* name;
        std::int64_t queueDepth;
        StopCondition stop;
        std::int64_t bytesPerWorker;
    } cases[] = {
        {"no requests", 4, StopCondition::opsPerWorker(0), 0},
        {"fewer bytes than workers", 8, StopCondition::totalBytes(7), 0},
        {"an even share", 8, StopCondition::totalBytes(16 * kMiB), 2 * kMiB},
        {"a share of 2.125 blocks overshoots", 8, StopCondition::totalBytes(17 * kMiB), 3 * kMiB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlushingEnv env;
        const RequestLog log(env);
        WorkerPool pool(env);
        const PassResult pass =
            pool.run(planOf(c.queueDepth, IOKind::write(), false, c.stop, 64 * kMiB, kMiB));
        ASSERT_EQ(pass.perWorker.size(), static_cast<std::size_t>(c.queueDepth));
        for (const WorkerSamples& samples : pass.perWorker) {
            EXPECT_EQ(samples.bytes, c.bytesPerWorker);
            EXPECT_EQ(samples.latencyTicks.size(), static_cast<std::size_t>(samples.ops));
        }
    }
}

TEST(WorkerPool, ProgressIsPublishedPerBatchWhileThePassRuns) {
    FlushingEnv env;
    WorkerPool pool(env);
    std::vector<std::int64_t> seen;  // progress as each request starts
    const RequestLog log(env, [&](int, std::int64_t, const Request& request) {
        seen.push_back(pool.progressBytes());
        return SysResult{request.count, 0};
    });
    pool.run(planOf(1, IOKind::write(), false, StopCondition::opsPerWorker(40), 64 * kMiB, kMiB));
    ASSERT_EQ(seen.size(), 40u);
    EXPECT_EQ(seen[15], 0);
    EXPECT_EQ(seen[16], 16 * kMiB);
    EXPECT_EQ(seen[32], 32 * kMiB);
    EXPECT_EQ(pool.progressBytes(), 40 * kMiB);
}

// Counts each worker's requests and lets the test wait until all have made some.
class RequestCounter {
public:
    explicit RequestCounter(FakeEnv& env, int workers) : counts_(workers, 0) {
        env.onRequest = [this](const Request& request) {
            {
                const std::lock_guard lock(mutex_);
                ++counts_[static_cast<std::size_t>(currentWorker())];
            }
            changed_.notify_all();
            return SysResult{request.count, 0};
        };
    }
    bool waitUntilEachMade(std::int64_t requests) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [&] {
            return std::all_of(counts_.begin(), counts_.end(),
                               [&](std::int64_t n) { return n >= requests; });
        });
    }
    std::vector<std::int64_t> counts() const {
        const std::lock_guard lock(mutex_);
        return counts_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::int64_t> counts_;
};

TEST(WorkerPool, CancelEndsATimedPassWithinOneRequestPerWorker) {
    FlushingEnv env;
    RequestCounter counter(env, 4);
    WorkerPool pool(env);
    PassResult pass;
    std::thread pipeline([&] {
        pass = pool.run(
            planOf(4, IOKind::read(), true, StopCondition::duration(3600), 64 * kMiB, pageSize()));
    });
    const bool started = counter.waitUntilEachMade(3);
    pool.cancel();
    const std::vector<std::int64_t> atCancel = counter.counts();
    pipeline.join();
    ASSERT_TRUE(started);
    EXPECT_TRUE(pass.cancelled);
    const std::vector<std::int64_t> atEnd = counter.counts();
    for (std::size_t worker = 0; worker < 4; ++worker) {
        SCOPED_TRACE(worker);
        EXPECT_LE(atEnd[worker], atCancel[worker] + 1);
        // What was measured before the cancel stays in the result.
        EXPECT_EQ(pass.perWorker[worker].ops, atEnd[worker]);
    }
}

TEST(WorkerPool, APoolCancelledBeforeItsPassMakesNoRequest) {
    FlushingEnv env;
    WorkerPool pool(env);
    pool.cancel();
    const PassResult pass =
        pool.run(planOf(8, IOKind::write(), false, StopCondition::duration(3600), 64 * kMiB, kMiB));
    EXPECT_EQ(env.requests(), 0);
    EXPECT_TRUE(pass.cancelled);
    EXPECT_EQ(pass.perWorker.size(), 8u);
}

TEST(WorkerPool, RunsOneNamedThreadPerQueueSlotAllAtOnce) {
    FlushingEnv env;
    std::mutex mutex;
    std::condition_variable arrived;
    std::set<std::string> names;
    bool allAtOnce = false;
    env.onRequest = [&](const Request& request) {
        std::unique_lock lock(mutex);
        names.insert(currentThreadName());
        arrived.notify_all();
        // Only 32 threads in flight together get past here without the backstop.
        allAtOnce =
            arrived.wait_for(lock, std::chrono::seconds(30), [&] { return names.size() == 32; });
        return SysResult{request.count, 0};
    };
    WorkerPool pool(env);
    pool.run(
        planOf(32, IOKind::read(), true, StopCondition::opsPerWorker(1), 64 * kMiB, pageSize()));
    std::set<std::string> expected;
    for (int i = 0; i < 32; ++i) expected.insert("PloverWorker." + std::to_string(i));
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(allAtOnce);
}

TEST(WorkerPool, TheSettleTimeComesBeforeTheStartTickAndTheDeadline) {
    FlushingEnv env;
    env.onRequest = [](const Request& request) { return SysResult{request.count, 0}; };
    WorkerPool pool(env);
    PassPlan plan =
        planOf(2, IOKind::read(), true, StopCondition::duration(0.02), 64 * kMiB, pageSize());
    plan.settleSeconds = 0.5;
    const std::uint64_t before = env.nowTicks();
    const PassResult pass = pool.run(plan);
    // The whole settle lies before the start tick, so the measured window never holds it; this
    // holds however slowly a loaded machine schedules the workers.
    EXPECT_GE(elapsedSeconds(before, pass.startTick), 0.5);
    // A deadline counted from before the settle would have passed before the first request.
    for (const WorkerSamples& worker : pass.perWorker) EXPECT_GT(worker.ops, 0);
}

// A clock per thread that moves only inside a request: a sample then measures exactly the
// request and nothing around it.
struct RequestOnlyClock : FlushingEnv {
    static constexpr std::uint64_t kRequestTicks = 1000;
    static inline thread_local std::uint64_t now = 0;
    RequestOnlyClock() {
        onRequest = [](const Request& request) {
            now += kRequestTicks;
            return SysResult{request.count, 0};
        };
    }
    std::uint64_t nowTicks() override { return now; }
};

TEST(WorkerPool, ASampleTimesTheRequestAlone) {
    RequestOnlyClock env;
    WorkerPool pool(env);
    const PassResult pass = pool.run(planOf(
        4, IOKind::mixed(0.5), true, StopCondition::opsPerWorker(100), 64 * kMiB, pageSize()));
    const std::vector<std::uint64_t> ticks = pass.mergedLatencyTicks();
    ASSERT_EQ(ticks.size(), 400u);
    for (const std::uint64_t sample : ticks) EXPECT_EQ(sample, RequestOnlyClock::kRequestTicks);
}

}  // namespace
}  // namespace plovermarch
