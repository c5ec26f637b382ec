#pragma once
// The stored run of the daily bonus (save-file entry "daily_bonus_data").
#include "rewards/DailyBonusInfo.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Kelvane {

struct DailyBonusSaveData {
    std::string lastDay; // "MM/dd/yyyy": the latest day the run was loaded on
    std::vector<DailyBonusInfo> bonusInfos;
};

void to_json(nlohmann::json& j, const DailyBonusSaveData& data);
void from_json(const nlohmann::json& j, DailyBonusSaveData& data);

} // namespace Kelvane
