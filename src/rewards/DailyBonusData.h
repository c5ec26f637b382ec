#pragma once
// The daily bonus reward table: one row per day of a run, in order. Only the currency, the amount
// and the icon of a row are authored; each row is named "Day " and its place (from 0) on loading.
#include "rewards/DailyBonusInfo.h"

#include <optional>
#include <string>
#include <vector>

namespace Kelvane {

class DailyBonusData {
public:
    std::vector<DailyBonusInfo> bonusInfos;

    // Names and numbers the rows; run whenever the table is loaded or changed.
    void Prepare();
    // The icon of the first row with that index, or none.
    std::optional<engine::Sprite> GetIcon(int index) const;

    // The table of assets/content/daily_bonus.json; a built-in week when it cannot be read (logged).
    static DailyBonusData Load();
    static DailyBonusData FromJson(const nlohmann::json& j);
    static std::string ContentPath();
};

} // namespace Kelvane
