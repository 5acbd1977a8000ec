#include <gtest/gtest.h>

#include "shell/chart/ChartScale.h"

namespace plovermarch {
namespace {

TEST(ChartScale, MapsTheDomainOntoTheRangeAndBack) {
    const ChartScale y({0, 2200}, 200, 0);  // pixels grow downwards
    EXPECT_DOUBLE_EQ(y.map(0), 200);
    EXPECT_DOUBLE_EQ(y.map(2200), 0);
    EXPECT_DOUBLE_EQ(y.map(1100), 100);
    EXPECT_DOUBLE_EQ(y.invert(50), 1650);
    EXPECT_DOUBLE_EQ(ChartScale({5, 5}, 0, 100).map(5), 50);
}

struct TicksCase {
    ChartDomain domain;
    std::vector<double> ticks;
};

class NiceTicks : public testing::TestWithParam<TicksCase> {};

TEST_P(NiceTicks, AreRoundStepsInsideTheDomain) {
    const TicksCase c = GetParam();
    EXPECT_EQ(ChartScale::niceTicks(c.domain), c.ticks);
}

INSTANTIATE_TEST_SUITE_P(Domains, NiceTicks,
                         testing::Values(TicksCase{{0, 2200}, {0, 500, 1000, 1500, 2000}},
                                         TicksCase{{0, 1}, {0, 0.2, 0.4, 0.6, 0.8, 1}},
                                         TicksCase{{0, 160}, {0, 50, 100, 150}},
                                         TicksCase{{-3, 7}, {-2, 0, 2, 4, 6}},
                                         TicksCase{{95, 125}, {95, 100, 105, 110, 115, 120, 125}},
                                         TicksCase{{4, 4}, {}}));

TEST(ChartScale, AutomaticDomainsReachRoundValuesAndZeroWhenAsked) {
    EXPECT_EQ(ChartScale::automaticDomain(0, 156, true), (ChartDomain{0, 160}));
    EXPECT_EQ(ChartScale::automaticDomain(100, 120, true), (ChartDomain{0, 120}));
    EXPECT_EQ(ChartScale::automaticDomain(101, 119, false), (ChartDomain{100, 120}));
    EXPECT_EQ(ChartScale::automaticDomain(7, 7, false), (ChartDomain{6.5, 7.5}));
    EXPECT_EQ(ChartScale::automaticDomain(0, 0, true), (ChartDomain{0, 1}));
    EXPECT_EQ(ChartScale::niceTicks({0, 1}, 5, true), (std::vector<double>{0, 1})) << "whole numbers only";
    EXPECT_EQ(ChartScale::niceTicks({0, 3}, 5, true), (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(ChartScale::automaticDomain(1, 0, false), (ChartDomain{0, 1}));  // no values at all
}

}  // namespace
}  // namespace plovermarch
