#include <gmock/gmock.h>

#include "app/BenchmarkCommands.h"

namespace plovermarch {
namespace {

using RunState = BenchmarkViewModel::RunState;

TEST(BenchmarkCommandsTest, ItemTitleAndEnablingFollowTheRunAndTheSelection) {
    struct Row {
        RunState state;
        bool hasSelection;
        BenchmarkCommandState expected;
    };
    const std::vector<Row> rows = {
        {RunState::idle, true, {"Run Benchmark", true}},
        {RunState::idle, false, {"Run Benchmark", false}},
        {RunState::running, true, {"Cancel Benchmark", true}},
        {RunState::running, false, {"Cancel Benchmark", true}},
        {RunState::completed, true, {"Run Benchmark", true}},
        {RunState::failed, true, {"Run Benchmark", true}},
        {RunState::cancelled, false, {"Run Benchmark", false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(row.state) << " " << row.hasSelection);
        EXPECT_EQ(benchmarkCommandState(row.state, row.hasSelection), row.expected);
    }
}

}  // namespace
}  // namespace plovermarch
