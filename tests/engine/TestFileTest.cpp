#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "FakeEnv.h"
#include "ScratchTestFile.h"
#include "engine/PageSize.h"
#include "engine/TestFile.h"
#include "engine/UniqueFd.h"
#include "support/TempFolder.h"

namespace plovermarch {
namespace {

using test::FakeEnv;
using test::TempFolder;
using Kind = IOHonestyError::Kind;
namespace fs = std::filesystem;

int openDescriptorCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

struct FileState {
    std::int64_t size;
    std::int64_t blocks;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return {info.st_size, info.st_blocks};
}

void writeBytes(const fs::path& path, std::int64_t count) {
    std::ofstream(path, std::ios::binary) << std::string(static_cast<std::size_t>(count), 'x');
}

TEST(OpenTestFile, OpensUncachedAtExactlyTheWantedLength) {
    const test::ScratchTestFile file(3 * 1048576);
    if (!file.open()) GTEST_SKIP() << file.why();
    EXPECT_NE(::fcntl(file.fd(), F_GETFL) & O_DIRECT, 0);
    EXPECT_EQ(stateOf(file.path()).size, 3 * 1048576);
}

TEST(OpenTestFile, CutsALargerLeftoverFileToTheWantedLength) {
    const TempFolder folder;
    const fs::path path = folder / "benchmark.bin";
    writeBytes(path, 3 * 1048576 + 17);
    const auto fd = openTestFile(path, 1048576);
    if (!fd.ok() && fd.error().kind == Kind::noCacheFailed) GTEST_SKIP() << "no direct I/O here";
    ASSERT_TRUE(fd.ok());
    EXPECT_EQ(stateOf(path).size, 1048576);
    (void)Env::posix().close(*fd);
}

TEST(OpenTestFile, LengthZeroOrLessLeavesSizeAndAllocationAlone) {
    for (const std::int64_t length : {0, -1}) {
        SCOPED_TRACE(length);
        const TempFolder folder;
        const fs::path path = folder / "benchmark.bin";
        writeBytes(path, 12345);
        const FileState before = stateOf(path);
        const auto fd = openTestFile(path, length);
        if (!fd.ok() && fd.error().kind == Kind::noCacheFailed) GTEST_SKIP() << "no direct I/O";
        ASSERT_TRUE(fd.ok());
        EXPECT_EQ(stateOf(path), before);
        (void)Env::posix().close(*fd);
    }
}

TEST(OpenTestFile, RefusesWhatIsNotARegularFileAndNeverFollowsALink) {
    const TempFolder folder;
    const fs::path target = folder / "elsewhere.bin";
    writeBytes(target, 4096);
    fs::create_symlink(target, folder / "link.bin");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_directory(folder / "dir");
    struct Case {
        const char* name;
        int error;
    } cases[] = {{"link.bin", ELOOP}, {"fifo", EINVAL}, {"dir", EISDIR}};
    const int descriptors = openDescriptorCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fd = openTestFile(folder / c.name, 1048576);
        ASSERT_FALSE(fd.ok());
        EXPECT_EQ(fd.error(), (IOHonestyError{Kind::openFailed, c.error}));
    }
    EXPECT_EQ(openDescriptorCount(), descriptors);
    EXPECT_EQ(stateOf(target).size, 4096);
}

// A run's test file is made fresh: whatever stands at its name is removed, never written.
TEST(CreateTestFile, ReplacesWhateverStandsAtTheNameAndWritesNothingThroughIt) {
    const TempFolder folder;
    const fs::path target = folder / "elsewhere.bin";
    writeBytes(target, 4096);
    const TempFolder working;
    const UniqueFd folderFd(::open(working.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(folderFd.valid());
    const struct {
        const char* name;
        std::function<void(const fs::path&)> plant;
    } cases[] = {
        {"nothing", [](const fs::path&) {}},
        {"a hard link", [&](const fs::path& at) { fs::create_hard_link(target, at); }},
        {"a symlink", [&](const fs::path& at) { fs::create_symlink(target, at); }},
        {"a folder with a link in it",
         [&](const fs::path& at) {
             fs::create_directory(at);
             fs::create_symlink(folder.path(), at / "up");
         }},
        {"an old test file", [](const fs::path& at) { writeBytes(at, 8192); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path at = working / "benchmark.bin";
        c.plant(at);
        const auto fd = createTestFile(folderFd.get(), "benchmark.bin", 1048576);
        ASSERT_TRUE(fd.ok());
        (void)::close(*fd);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(at)));
        EXPECT_EQ(fs::file_size(at), 1048576u);
        EXPECT_EQ(stateOf(target).size, 4096);
        EXPECT_EQ(fs::hard_link_count(target), 1u);
        EXPECT_TRUE(fs::exists(folder.path()));
        fs::remove(at);
    }
}

// Every failure after the open closes the descriptor again.
TEST(OpenTestFile, FailuresLeaveNoDescriptorOpen) {
    const auto page = static_cast<std::uint32_t>(pageSize());
    struct Case {
        const char* call;  // made to fail with `error`, or none
        int error;
        std::optional<DirectIOAlignment> alignment;
        IOHonestyError expected;
    } cases[] = {
        {"openReadWrite", EACCES, {}, {Kind::openFailed, EACCES}},
        {"isRegularFile", EIO, {}, {Kind::openFailed, EIO}},
        {"enableDirectIO", EINVAL, {}, {Kind::noCacheFailed, EINVAL}},
        {"truncate", EFBIG, {}, {Kind::preallocateFailed, EFBIG}},
        {nullptr, 0, DirectIOAlignment{true, page, 2 * page}, {Kind::noCacheFailed, EINVAL}},
        {nullptr, 0, DirectIOAlignment{true, 2 * page, 512}, {Kind::noCacheFailed, EINVAL}},
        // Offset alignment 0: the file system takes O_DIRECT but does no direct I/O.
        {nullptr, 0, DirectIOAlignment{true, 0, 0}, {Kind::noCacheFailed, EINVAL}},
    };
    if (const auto why = test::directIOUnavailable(); !why.empty()) GTEST_SKIP() << why;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call ? c.call : "alignment");
        const TempFolder folder;
        FakeEnv env;
        if (c.call) env.failWith(c.call, c.error);
        env.alignment = c.alignment;
        const int descriptors = openDescriptorCount();
        const auto fd = openTestFile(folder / "benchmark.bin", 1048576, env);
        ASSERT_FALSE(fd.ok());
        EXPECT_EQ(fd.error(), c.expected);
        EXPECT_EQ(openDescriptorCount(), descriptors);
    }
}

TEST(OpenTestFile, MeasuresWhateverAlignmentFitsInAPageAndWhenNoneIsReported) {
    const auto page = static_cast<std::uint32_t>(pageSize());
    const DirectIOAlignment alignments[] = {{}, {true, 512, 512}, {true, page, page}};
    if (const auto why = test::directIOUnavailable(); !why.empty()) GTEST_SKIP() << why;
    for (const auto& alignment : alignments) {
        SCOPED_TRACE(alignment.offset);
        FakeEnv env;
        env.alignment = alignment;
        const test::ScratchTestFile file(8192, env);
        EXPECT_TRUE(file.open()) << file.why();
    }
}

TEST(OpenTestFile, AVolumeThatCannotPreallocateIsStillMeasured) {
    if (const auto why = test::directIOUnavailable(); !why.empty()) GTEST_SKIP() << why;
    FakeEnv env;
    env.failWith("preallocate", EOPNOTSUPP);
    const test::ScratchTestFile file(1048576, env);
    ASSERT_TRUE(file.open()) << file.why();
    EXPECT_EQ(env.calls("preallocate"), 1);
    EXPECT_EQ(stateOf(file.path()).size, 1048576);
}

TEST(DurableFlush, FallsBackOnlyWhenTheFullFlushIsUnsupported) {
    const TempFolder folder;
    const std::string path = folder / "flushed.bin";
    writeBytes(path, 4096);
    struct Case {
        int fsyncError;  // 0: succeeds
        int fdatasyncError;
        std::optional<FlushDurability> durability;  // none: flushFailed with `failedWith`
        int failedWith;
        int fdatasyncCalls;
    } cases[] = {
        {0, 0, FlushDurability::full, 0, 0},
        {ENOTSUP, 0, FlushDurability::fsyncFallback, 0, 1},
        {EINVAL, 0, FlushDurability::fsyncFallback, 0, 1},
        {EIO, 0, std::nullopt, EIO, 0},
        {EINVAL, EIO, std::nullopt, EIO, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "fsync " << c.fsyncError << ", fdatasync " << c.fdatasyncError);
        FakeEnv env;
        if (c.fsyncError) env.failWith("fsync", c.fsyncError);
        if (c.fdatasyncError) env.failWith("fdatasync", c.fdatasyncError);
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        const auto flushed = durableFlush(fd, env);
        (void)Env::posix().close(fd);
        if (c.durability) {
            ASSERT_TRUE(flushed.ok()) << flushed.error().errnoValue;
            EXPECT_EQ(*flushed, *c.durability);
        } else {
            ASSERT_FALSE(flushed.ok());
            EXPECT_EQ(flushed.error(), (IOHonestyError{Kind::flushFailed, c.failedWith}));
        }
        EXPECT_EQ(env.calls("fdatasync"), c.fdatasyncCalls);
    }
}

}  // namespace
}  // namespace plovermarch
