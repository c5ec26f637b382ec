#pragma once
// The daily bonus popup: a run of consecutive calendar days, each with a coin reward. Loaded with the
// lobby, the run offers today's day to collect, plain or doubled after a rewarded advert. The run is
// stored under "daily_bonus_data"; it starts over when the player stays away a whole calendar day,
// and the day after its last day.
//
// Dates come from WallClock; stored days are "MM/dd/yyyy" whatever the device's locale. A run whose
// stored days cannot be read starts over (logged). A clock set back keeps the run and never moves
// its last day back, so a day once collected is never offered again.
#include "platform/core/Event.h"
#include "rewards/DailyBonusData.h"
#include "rewards/DailyBonusItem.h"
#include "rewards/DailyBonusSaveData.h"
#include "rewards/RewardPopup.h"

#include <chrono>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
}

namespace Kelvane {

class DailyBonusSystem : public RewardPopup {
public:
    static constexpr const char* kDailyBonusKey = "daily_bonus_data";

    DailyBonusData bailyBonusData; // the reward table
    bool isDebug = false;
    std::chrono::year_month_day debugToDay{};
    engine::Ref<engine::ui::Button> collectButton;
    engine::Ref<engine::ui::Button> collectButton2x;
    engine::Ref<engine::ui::Button> closeButton;
    std::vector<engine::Ref<DailyBonusItem>> items;

    DailyBonusSaveData dailyBonusSaveData;
    std::string dailyBonusKey = kDailyBonusKey;
    std::string todayString;
    DailyBonusInfo* todayDailyBonusInfo = nullptr; // a day of dailyBonusSaveData, or none

    engine::Event<> OnBonusAvailableEvent;
    engine::Event<CurrencyType, int, engine::GameObject*, bool> OnBonusCollectEvent;

    void Load();
    void Setup();
    void CollectBonus(bool is2x);
    void BonusCollected();
    void SaveData();
    std::string GetToDayString(int days) const;
    // Whole days from `endDayString` to `startDayString`; a very large number when either cannot be read.
    int GetDayCount(const std::string& startDayString, const std::string& endDayString) const;
    std::string GetDateName(const std::string& targetDay) const;
    DailyBonusInfo* GetDailyBonusInfo(const std::string& targetDay);
    DailyBonusItem* GetDailyBonusItem(const std::string& targetDay);
    void SetupNewDailyBonusData();

    // Today's day can be collected now.
    bool IsBonusAvailable() const;

    static constexpr int kUnreadableDays = 1 << 20;

protected:
    void Start() override;

private:
    bool RunIsReadable(const DailyBonusSaveData& run) const;
};

} // namespace Kelvane
