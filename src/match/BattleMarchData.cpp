/*
 * Converts the battle length table to and from JSON, one key per seat count. Writing emits all
 * five fields; reading changes only those with a usable value, so content can override part of the
 * table.
 */
#include "match/BattleMarchData.h"

#include "platform/core/Log.h"
#include "platform/storage/WholeNumber.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Kelvane::GamePlay {

void to_json(nlohmann::json& j, const BattleMarchData& data) {
    j = nlohmann::json{{"twoPlayer", data.twoPlayer},
                       {"threePlayer", data.threePlayer},
                       {"fourPlayer", data.fourPlayer},
                       {"fivePlayer", data.fivePlayer},
                       {"sixPlayer", data.sixPlayer}};
}

void from_json(const nlohmann::json& j, BattleMarchData& data) {
    if (!j.is_object()) {
        engine::Log::Warn("BattleMarchData: the table is not an object; keeping the defaults");
        return;
    }
    // Works on the field in place, so a rejected value leaves whatever the caller had there.
    // Reading {"twoPlayer": 4, "sixPlayer": -1} over the defaults gives 4 and 9.
    auto read = [&](const char* key, int& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        // Zero is accepted; only negative or non-whole values are refused.
        if (const auto minutes = engine::WholeNumber::ReadInt(*it); minutes && *minutes >= 0)
            out = *minutes;
        else
            engine::Log::Warn("BattleMarchData: '{}' is not a whole number of minutes; keeping {}", key, out);
    };
    read("twoPlayer", data.twoPlayer);
    read("threePlayer", data.threePlayer);
    read("fourPlayer", data.fourPlayer);
    read("fivePlayer", data.fivePlayer);
    read("sixPlayer", data.sixPlayer);
}

} // namespace Kelvane::GamePlay
