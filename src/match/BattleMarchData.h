#pragma once
// Minutes of a BATTLE match by number of seats (content; the values here are the defaults).
#include <nlohmann/json_fwd.hpp>

namespace Kelvane::GamePlay {

struct BattleMarchData {
    int twoPlayer = 5;
    int threePlayer = 6;
    int fourPlayer = 7;
    int fivePlayer = 8;
    int sixPlayer = 9;

    // The minutes for 2 to 6 seats; 0 for any other count.
    int GetMatchTime(int playerCount) const {
        switch (playerCount) {
        case 2:
            return twoPlayer;
        case 3:
            return threePlayer;
        case 4:
            return fourPlayer;
        case 5:
            return fivePlayer;
        case 6:
            return sixPlayer;
        default:
            return 0;
        }
    }

    bool operator==(const BattleMarchData&) const = default;
};

// JSON form {"twoPlayer": 5, ...}. Reading never throws: a missing or wrong-typed field (or a
// negative number) keeps its current value and is logged.
void to_json(nlohmann::json& j, const BattleMarchData& data);
void from_json(const nlohmann::json& j, BattleMarchData& data);

} // namespace Kelvane::GamePlay
