#pragma once
// One day of the daily bonus: a row of the reward table, and a day of the stored run.
#include "economy/CurrencyType.h"
#include "platform/core/Sprite.h"
#include "rewards/BonusStatus.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Kelvane {

struct DailyBonusInfo {
    std::string name; // "Day 0", "Day 1" ... (from the row's place in the table)
    int index = 0;    // the row's place in the reward table, from 0
    BonusStatus bonusStatus = BonusStatus::None;
    std::string targetDay; // the calendar day of this row, "MM/dd/yyyy"
    std::string dateName;  // the day as the player reads it, "30 December 2026"
    CurrencyType currencyType = CurrencyType::COIN;
    int amount = 0;
    engine::Sprite icon;
};

// Stored with every field; the icon is written but taken from the reward table when read back.
// Enumerations are written by member name; numbers are read too.
void to_json(nlohmann::json& j, const DailyBonusInfo& info);
void from_json(const nlohmann::json& j, DailyBonusInfo& info);

} // namespace Kelvane
