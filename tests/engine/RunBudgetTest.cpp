#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/RunBudget.h"
#include "support/ScopedEnvironmentVariable.h"

namespace plovermarch {
namespace {

constexpr const char* kVariable = "PLOVERMARCH_SUSTAINED_GIB";
constexpr std::int64_t kGiB = 1073741824;

TEST(RunBudget, TheSustainedOverrideTakesOnlyAPositiveWholeNumberOfGiB) {
    const std::int64_t full = RunBudget::full().sustainedBytes;
    struct Case {
        std::optional<std::string> value;
        std::int64_t sustainedBytes;
        bool ignored = true;  // set, and said to be ignored
    } cases[] = {
        {std::nullopt, full, false},
        {"2", 2 * kGiB, false},
        {"+2", 2 * kGiB, false},
        {"0002", 2 * kGiB, false},
        {"8589934591", 8589934591 * kGiB, false},  // the largest that fits in bytes
        {"16", full, false},  // honoured, though it asks for the budget's own size
        {"", full},
        {"2 ", full},
        {" 2", full},
        {"2.5", full},
        {"2G", full},
        {"0", full},
        {"-3", full},
        {"+", full},
        {"+-2", full},
        {"abc", full},
        {"8589934592", full},           // 2^33 GiB overflows the byte count
        {"9223372036854775808", full},  // beyond int64
        {"-9223372036854775808", full},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? "\"" + *c.value + "\"" : "unset");
        const test::ScopedEnvironmentVariable variable(kVariable, c.value);
        const RunBudget budget = RunBudget::applyingEnvironmentOverrides(RunBudget::full());
        EXPECT_EQ(budget.sustainedBytes, c.sustainedBytes);
        RunBudget others = budget;
        others.sustainedBytes = full;
        EXPECT_EQ(others, RunBudget::full());
        EXPECT_EQ(RunBudget::ignoredEnvironmentOverride(),
                  c.ignored ? c.value : std::optional<std::string>());
    }
}

TEST(RunBudget, TheOverrideAppliesToTheQuickBudgetAndKeepsItsSegments) {
    const test::ScopedEnvironmentVariable variable(kVariable, std::string("1"));
    const RunBudget budget = RunBudget::applyingEnvironmentOverrides(RunBudget::quick());
    EXPECT_EQ(budget.sustainedBytes, kGiB);
    EXPECT_EQ(budget.segmentBytes, 16777216);
    EXPECT_EQ(budget.sustainedCapSeconds, 20);
}

}  // namespace
}  // namespace plovermarch
