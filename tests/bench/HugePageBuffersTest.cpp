#include <gtest/gtest.h>

#include <cstdlib>

#include "HugePageBuffers.h"

namespace plovermarch::bench {
namespace {

TEST(HugePageBuffersTest, TunableIsAddedAfterTheOnesAlreadySet) {
    EXPECT_EQ(withHugePageTunable(""), "glibc.malloc.hugetlb=2");
    EXPECT_EQ(withHugePageTunable("glibc.rtld.nns=8"), "glibc.rtld.nns=8:glibc.malloc.hugetlb=2");
}

// A probe that said yes here would label a table "huge pages" that was measured without them.
TEST(HugePageBuffersTest, OrdinaryProcessIsNotReportedAsOnHugePages) {
    if (isHugePageRun() || std::getenv("GLIBC_TUNABLES") != nullptr) {
        GTEST_SKIP() << "started with C library tunables";
    }
    EXPECT_FALSE(hugePageBuffersInEffect());
}

}  // namespace
}  // namespace plovermarch::bench
