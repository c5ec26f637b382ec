/*
 * Checks the statistics behind the simulation report: the confidence interval for a seat's win
 * share, the chi-square test on dice counts, and the JSON that joins the two. The first two are
 * held against hand-worked values, the JSON against the shares and verdict its inputs must give.
 */
#include "SimReport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ludo::sim;

TEST(SimReport, WilsonIntervalMatchesHandComputedBounds) {
    struct Case {
        long long wins, matches;
        double share, low, high;
    };
    // Worked by hand from the Wilson score formula with z = 1.96.
    const Case cases[] = {
        {5, 10, 0.5, 0.2366, 0.7634},
        {0, 10, 0.0, 0.0, 0.2775},
        {10, 10, 1.0, 0.7225, 1.0},
        {250, 1000, 0.25, 0.2242, 0.2778},
    };
    for (const Case& c : cases) {
        const WinShare w = WilsonInterval(c.wins, c.matches);
        // The share is a plain quotient and is compared as a double; the bounds are worked to four
        // decimals, hence the tolerance of 1e-4.
        EXPECT_DOUBLE_EQ(w.share, c.share) << c.wins << "/" << c.matches;
        EXPECT_NEAR(w.low, c.low, 1e-4) << c.wins << "/" << c.matches;
        EXPECT_NEAR(w.high, c.high, 1e-4) << c.wins << "/" << c.matches;
    }
    // Without matches nothing is known, so the interval is the whole range from 0 to 1 and there
    // is no division by zero.
    const WinShare none = WilsonInterval(0, 0);
    EXPECT_EQ(none.low, 0);
    EXPECT_EQ(none.high, 1);
}

TEST(SimReport, DiceChiSquareDecidesAtOnePercent) {
    // 120 rolls, 20 expected per face.
    const DiceChiSquare even = DiceChiSquareTest({20, 20, 20, 20, 20, 20});
    EXPECT_EQ(even.statistic, 0);
    EXPECT_TRUE(even.uniformAt1Percent);

    const DiceChiSquare mild = DiceChiSquareTest({18, 18, 18, 18, 18, 30}); // (5*4 + 100) / 20 = 6
    EXPECT_NEAR(mild.statistic, 6.0, 1e-9);
    // Six faces less one, since the total fixes the last count.
    EXPECT_EQ(mild.degreesOfFreedom, 5);
    EXPECT_NEAR(mild.pValue, 0.3062, 1e-3);
    EXPECT_TRUE(mild.uniformAt1Percent);

    // With five degrees of freedom the 1 percent limit is about 15.09, so 24 fails where 6 passed.
    const DiceChiSquare leaning = DiceChiSquareTest({16, 16, 16, 16, 16, 40}); // (5*16 + 400) / 20 = 24
    EXPECT_NEAR(leaning.statistic, 24.0, 1e-9);
    EXPECT_LT(leaning.pValue, 0.01);
    EXPECT_FALSE(leaning.uniformAt1Percent);
}

TEST(SimReport, AddsOneIntervalPerSeatAndTheTest) {
    nlohmann::json j;
    AddReport(j, {30, 10}, 40, {20, 20, 20, 20, 20, 20});
    ASSERT_EQ(j["win_share_by_seat"].size(), 2u);
    EXPECT_DOUBLE_EQ(j["win_share_by_seat"][0]["share"].get<double>(), 0.75);
    // Seat 1 won 10 of 40, a share of 0.25. Its interval runs from about 0.142 to 0.402, so it
    // must lie on both sides of that share.
    EXPECT_LT(j["win_share_by_seat"][1]["low"].get<double>(), 0.25);
    EXPECT_GT(j["win_share_by_seat"][1]["high"].get<double>(), 0.25);
    EXPECT_TRUE(j["dice_chi_square"]["uniform_at_1_percent"].get<bool>());
    EXPECT_EQ(j["dice_chi_square"]["degrees_of_freedom"].get<int>(), 5);
}
