/*
 * Adds statistics to the simulator's JSON: a confidence interval for each seat's share of wins and
 * a chi-square test of the dice counts.
 */
#include "SimReport.h"

#include "match/DiceRecord.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace ludo::sim {

// With z = 1.96, 25 wins in 100 matches give a share of 0.25 and an interval of about 0.176 to
// 0.343.
WinShare WilsonInterval(long long wins, long long matches, double z) {
    WinShare w;
    if (matches <= 0) {
        // No matches say nothing about the share, so the upper bound is 1, and the division by n
        // is avoided.
        w.high = 1;
        return w;
    }
    const double n = double(matches);
    const double p = double(wins) / n;
    const double z2 = z * z;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    w.share = p;
    // At 0 wins centre and half are equal, so rounding could put the bound just below 0; the same
    // holds above 1 when every match is won.
    w.low = std::max(0.0, centre - half);
    w.high = std::min(1.0, centre + half);
    return w;
}

DiceChiSquare DiceChiSquareTest(const std::array<long long, 6>& dice) {
    Kelvane::GamePlay::DiceFaces faces{};
    for (size_t i = 0; i < 6; ++i)
        faces[i] = dice[i];
    const Kelvane::GamePlay::ChiSquareResult r = Kelvane::GamePlay::ChiSquareUniform(faces);
    DiceChiSquare c;
    c.statistic = r.statistic;
    c.pValue = r.pValue;
    // A p-value of exactly 0.01 still counts as uniform.
    c.uniformAt1Percent = r.pValue >= 0.01;
    return c;
}

void AddReport(nlohmann::json& j, const std::vector<long long>& winsBySeat, long long matches,
               const std::array<long long, 6>& dice) {
    // Made an array explicitly so that no seats give [] and not null.
    nlohmann::json seats = nlohmann::json::array();
    for (long long wins : winsBySeat) {
        const WinShare w = WilsonInterval(wins, matches);
        seats.push_back({{"share", w.share}, {"low", w.low}, {"high", w.high}});
    }
    j["win_share_by_seat"] = seats;
    const DiceChiSquare c = DiceChiSquareTest(dice);
    j["dice_chi_square"] = {{"statistic", c.statistic},
                            {"degrees_of_freedom", c.degreesOfFreedom},
                            {"p_value", c.pValue},
                            {"uniform_at_1_percent", c.uniformAt1Percent}};
}

} // namespace ludo::sim
