#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "FioJob.h"

namespace plovermarch::bench {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::StartsWith;
using Access = ProfileShape::Access;

constexpr std::int64_t MiB = 1024 * 1024;
constexpr std::int64_t GiB = 1024 * MiB;

ProfileShape shape(std::int64_t block, std::int64_t depth, Access access, bool random,
                   double seconds, std::int64_t ops = 0) {
    ProfileShape s;
    s.id = "p";
    s.blockSize = block;
    s.queueDepth = depth;
    s.access = access;
    s.readFraction = access == Access::mixed ? 0.7 : 1;
    s.randomOffsets = random;
    s.seconds = seconds;
    s.opsPerWorker = ops;
    return s;
}

std::vector<std::string> psync(const ProfileShape& s) {
    return fioArguments(s, FioEngine::psync, "/v/f.bin", GiB, "/v/r.json");
}

TEST(FioJobTest, PeerRunsOneSynchronousThreadPerQueueSlotOnOurFile) {
    EXPECT_THAT(psync(shape(4096, 32, Access::read, true, 5)),
                IsSupersetOf({"--filename=/v/f.bin", "--allow_file_create=0", "--direct=1",
                              "--ioengine=psync", "--thread", "--numjobs=32", "--iodepth=1",
                              "--group_reporting", "--unified_rw_reporting=mixed",
                              "--clocksource=clock_gettime", "--bs=4096", "--output-format=json",
                              "--output=/v/r.json"}));
}

TEST(FioJobTest, SequentialJobsInterleaveBlockByBlockAsOurWorkers) {
    // Worker i of queue depth 8 reads blocks i, i + 8, ...: job i starts i blocks in and skips
    // the seven blocks of the other workers after each request.
    EXPECT_THAT(psync(shape(MiB, 8, Access::read, false, 5)),
                IsSupersetOf({"--rw=read:7340032", "--offset_increment=1048576"}));
    const auto single = psync(shape(MiB, 1, Access::write, false, 5));
    EXPECT_THAT(single, Contains("--rw=write"));
    EXPECT_THAT(single, Not(Contains(StartsWith("--offset_increment"))));
    EXPECT_THAT(single, Not(Contains(StartsWith("--size"))));
}

// fio flushes and reopens the file wherever a job meets the end of its region inside a row of
// blocks, so each region must end inside the file and right after a whole number of rows.
TEST(FioJobTest, InterleavedJobRegionsEndAfterTheirLastWholeRowInsideTheFile) {
    struct Case {
        std::int64_t fileBytes;
        std::int64_t depth;
    };
    for (const Case c : {Case{GiB, 8}, Case{GiB + 3 * MiB, 8}, Case{GiB, 4}, Case{8 * MiB, 8}}) {
        SCOPED_TRACE(std::to_string(c.fileBytes) + " bytes, Q" + std::to_string(c.depth));
        const auto args = fioArguments(shape(MiB, c.depth, Access::write, false, 5),
                                       FioEngine::psync, "/v/f.bin", c.fileBytes, "/v/r.json");
        const auto size = std::find_if(args.begin(), args.end(), [](const std::string& a) {
            return a.starts_with("--size=");
        });
        ASSERT_NE(size, args.end());
        const std::int64_t region = std::stoll(size->substr(7));
        const std::int64_t row = c.depth * MiB;
        EXPECT_LE((c.depth - 1) * MiB + region, c.fileBytes);  // the last job's region
        EXPECT_EQ((region - MiB) % row, 0);
        EXPECT_GT(region + row, c.fileBytes - (c.depth - 1) * MiB);  // no whole row left out
    }
    for (const auto& other :
         {shape(4096, 32, Access::read, true, 5), shape(MiB, 1, Access::read, false, 5)}) {
        EXPECT_THAT(psync(other), Not(Contains(StartsWith("--size"))));
    }
    EXPECT_THAT(
        fioArguments(shape(MiB, 8, Access::read, false, 5), FioEngine::ioUring, "/f", GiB, "/r"),
        Not(Contains(StartsWith("--size"))));
}

TEST(FioJobTest, KindDecidesPatternMixAndFlush) {
    struct Case {
        Access access;
        bool random;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::vector<Case> cases = {
        {Access::read,
         true,
         {"--rw=randread", "--norandommap", "--randrepeat=0"},
         {"--end_fsync=1", "--scramble_buffers=0", "--rwmixread=70"}},
        {Access::write,
         true,
         {"--rw=randwrite", "--norandommap", "--end_fsync=1", "--scramble_buffers=0"},
         {}},
        {Access::mixed,
         true,
         {"--rw=randrw", "--rwmixread=70", "--end_fsync=1", "--scramble_buffers=0"},
         {}},
        {Access::write, false, {"--rw=write:3145728", "--end_fsync=1"}, {"--norandommap"}},
        {Access::read, false, {"--rw=read:3145728"}, {"--end_fsync=1", "--randrepeat=0"}},
    };
    for (const auto& c : cases) {
        const auto args = psync(shape(MiB, 4, c.access, c.random, 5));
        SCOPED_TRACE(c.present.front());
        EXPECT_THAT(args, IsSupersetOf(c.present));
        for (const auto& a : c.absent) EXPECT_THAT(args, Not(Contains(a)));
    }
}

TEST(FioJobTest, StopsByTimeInMillisecondsOrByRequestsPerJob) {
    EXPECT_THAT(psync(shape(MiB, 8, Access::read, false, 0.3)),
                IsSupersetOf({"--time_based", "--runtime=300ms"}));

    const auto counted = shape(4096, 16, Access::read, true, 0, 187);
    EXPECT_THAT(psync(counted), AllOf(Contains("--number_ios=187"), Not(Contains("--time_based"))));
    // The single io_uring job does the requests of all sixteen workers.
    EXPECT_THAT(fioArguments(counted, FioEngine::ioUring, "/v/f.bin", GiB, "/v/r.json"),
                Contains("--number_ios=2992"));
}

TEST(FioJobTest, CeilingIsOneIoUringJobAtTheFullDepth) {
    const auto args =
        fioArguments(shape(MiB, 8, Access::read, false, 5), FioEngine::ioUring, "/f", GiB, "/r");
    EXPECT_THAT(args,
                IsSupersetOf({"--ioengine=io_uring", "--numjobs=1", "--iodepth=8", "--rw=read"}));
    EXPECT_THAT(args, Not(Contains(StartsWith("--offset_increment"))));
}

}  // namespace
}  // namespace plovermarch::bench
