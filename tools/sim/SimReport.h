#pragma once
// The statistics ludo-sim prints next to its raw counts: each seat's win share with a 95%
// confidence interval, and a chi-square test of the dice histogram against a fair die.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <vector>

namespace ludo::sim {

struct WinShare {
    double share = 0; // wins / matches
    double low = 0;   // Wilson score interval at 95%
    double high = 0;
};

// Wilson score interval of wins out of matches; with no matches the share is 0 and the interval
// the whole of [0, 1].
WinShare WilsonInterval(long long wins, long long matches, double z = 1.959963984540054);

struct DiceChiSquare {
    double statistic = 0;
    int degreesOfFreedom = 5;
    double pValue = 1;
    bool uniformAt1Percent = true; // the test does not reject a fair die at the 1% level
};

DiceChiSquare DiceChiSquareTest(const std::array<long long, 6>& dice);

// {"win_share_by_seat": [{"share", "low", "high"}, ...], "dice_chi_square": {...}}, merged into j.
void AddReport(nlohmann::json& j, const std::vector<long long>& winsBySeat, long long matches,
               const std::array<long long, 6>& dice);

} // namespace ludo::sim
