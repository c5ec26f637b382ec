/*
 * Keeps a stored run of dated rewards in step with the calendar and lets today's be collected.
 * Load continues the stored run or builds a new one from the reward table, then Setup shows it on
 * the items, finds today's entry and enables the buttons. A press only raises OnBonusCollectEvent;
 * the day is marked Complete when BonusCollected is called afterwards. todayDailyBonusInfo points
 * into the run's vector, so it is cleared whenever the vector is replaced and found again by
 * Setup.
 */
#include "rewards/DailyBonusSystem.h"

#include "platform/core/Log.h"
#include "platform/storage/SaveFile.h"
#include "platform/ui/Button.h"
#include "rewards/DateText.h"
#include "rewards/WallClock.h"

namespace Kelvane {

// The listeners hold a Ref and check it on each press instead of capturing a bare this. Load comes
// before Setup because Setup reads the run and todayString.
void DailyBonusSystem::Start() {
    engine::Ref<DailyBonusSystem> self(this);
    if (auto* b = collectButton.Get())
        b->onClick.AddListener([self] {
            if (auto* s = self.Get()) s->CollectBonus(false);
        });
    if (auto* b = collectButton2x.Get())
        b->onClick.AddListener([self] {
            if (auto* s = self.Get()) s->CollectBonus(true);
        });
    Load();
    Setup();
}

// The debug day replaces the clock only when isDebug is set and the date is valid. Zero and
// negative offsets both give today.
std::string DailyBonusSystem::GetToDayString(int days) const {
    DateText::Day today = isDebug && debugToDay.ok() ? debugToDay : WallClock::Today();
    if (days > 0) today = DateText::AddDays(today, days);
    return DateText::FormatDay(today);
}

int DailyBonusSystem::GetDayCount(const std::string& startDayString, const std::string& endDayString) const {
    auto start = DateText::ParseDay(startDayString);
    auto end = DateText::ParseDay(endDayString);
    // The large count reads as a long absence, so a caller testing for a gap starts a new run.
    if (!start || !end) return kUnreadableDays;
    return DateText::DaysBetween(*start, *end);
}

std::string DailyBonusSystem::GetDateName(const std::string& targetDay) const {
    auto day = DateText::ParseDay(targetDay);
    return day ? DateText::DayName(*day) : std::string();
}

// Load calls back() on the days and compares their dates, so an empty run is refused along with
// any unreadable date.
bool DailyBonusSystem::RunIsReadable(const DailyBonusSaveData& run) const {
    if (!DateText::ParseDay(run.lastDay) || run.bonusInfos.empty()) return false;
    for (const DailyBonusInfo& day : run.bonusInfos)
        if (!DateText::ParseDay(day.targetDay)) return false;
    return true;
}

void DailyBonusSystem::Load() {
    todayString = GetToDayString(0);
    dailyBonusSaveData = {};
    todayDailyBonusInfo = nullptr;

    std::optional<DailyBonusSaveData> stored = engine::SaveFile::Load<DailyBonusSaveData>(dailyBonusKey);
    if (stored && !RunIsReadable(*stored)) {
        engine::Log::Warn(
            "daily bonus: the stored run has a day that cannot be read (last day '{}'); a new run "
            "starts today",
            stored->lastDay);
        stored.reset();
    }
    if (stored) {
        // With lastDay 12/18/2026, loading on 12/19 gives 1 and the run goes on; loading on 12/20
        // gives 2, a whole day was missed, and a new run starts. A clock set back gives a negative
        // count, which also keeps the run.
        const int days = GetDayCount(todayString, stored->lastDay);
        // A run whose last day has passed wraps round: a player who came every day starts again.
        const bool runOver = GetDayCount(todayString, stored->bonusInfos.back().targetDay) > 0;
        if (days < 2 && !runOver) {
            // A clock set back keeps the latest day seen, so coming forward again never looks like a
            // missed day that would hand out the first day once more.
            dailyBonusSaveData.lastDay = days >= 0 ? todayString : stored->lastDay;
            for (const DailyBonusInfo& day : stored->bonusInfos) {
                DailyBonusInfo copy = day;
                // The icon follows the present table by index, while the amount and currency stay
                // as stored when the run began.
                copy.icon = bailyBonusData.GetIcon(day.index).value_or(engine::Sprite());
                // Only a locked day becomes collectable, so a Complete day stays Complete when the
                // popup is loaded again on the same date.
                if (copy.bonusStatus == BonusStatus::Lock && copy.targetDay == todayString)
                    copy.bonusStatus = BonusStatus::Unlock;
                dailyBonusSaveData.bonusInfos.push_back(std::move(copy));
            }
            // Saved even when nothing is collected, because the next gap is counted from the last
            // load, not from the last collection.
            SaveData();
            return;
        }
    }
    SetupNewDailyBonusData();
}

// Day i falls i days after today and only the first starts unlocked. A run begun on 12/30/2026 has
// its third day on 01/01/2027.
void DailyBonusSystem::SetupNewDailyBonusData() {
    dailyBonusSaveData = {};
    todayDailyBonusInfo = nullptr;
    for (size_t i = 0; i < bailyBonusData.bonusInfos.size(); ++i) {
        DailyBonusInfo day = bailyBonusData.bonusInfos[i];
        day.icon = bailyBonusData.GetIcon(day.index).value_or(engine::Sprite());
        day.targetDay = GetToDayString(int(i));
        day.dateName = GetDateName(day.targetDay);
        day.bonusStatus = i == 0 ? BonusStatus::Unlock : BonusStatus::Lock;
        dailyBonusSaveData.bonusInfos.push_back(std::move(day));
    }
    dailyBonusSaveData.lastDay = todayString.empty() ? GetToDayString(0) : todayString;
    SaveData();
}

// A failed save is only logged; the run in memory stays in use.
void DailyBonusSystem::SaveData() {
    if (!engine::SaveFile::Save(dailyBonusKey, dailyBonusSaveData))
        engine::Log::Warn("daily bonus: the run could not be stored");
}

// The pointer refers to an element of the run and is valid only until the vector is rebuilt.
DailyBonusInfo* DailyBonusSystem::GetDailyBonusInfo(const std::string& targetDay) {
    for (DailyBonusInfo& day : dailyBonusSaveData.bonusInfos)
        if (day.targetDay == targetDay) return &day;
    return nullptr;
}

DailyBonusItem* DailyBonusSystem::GetDailyBonusItem(const std::string& targetDay) {
    for (auto& ref : items)
        if (DailyBonusItem* item = ref.Get(); item && item->targetDay == targetDay) return item;
    return nullptr;
}

bool DailyBonusSystem::IsBonusAvailable() const {
    return todayDailyBonusInfo && todayDailyBonusInfo->bonusStatus == BonusStatus::Unlock;
}

// Items and days are paired by position up to the shorter list. The event is raised last, once
// today's entry and both buttons are up to date.
void DailyBonusSystem::Setup() {
    for (size_t i = 0; i < items.size() && i < dailyBonusSaveData.bonusInfos.size(); ++i)
        if (DailyBonusItem* item = items[i].Get()) item->Setup(dailyBonusSaveData.bonusInfos[i]);
    todayDailyBonusInfo = GetDailyBonusInfo(todayString);
    const bool available = IsBonusAvailable();
    if (auto* b = collectButton.Get()) b->SetInteractable(available);
    if (auto* b = collectButton2x.Get()) b->SetInteractable(available);
    if (available) OnBonusAvailableEvent.Invoke();
}

// Passes on the single amount with the is2x flag; no doubling happens here. Without an item for
// today there is no target, so nothing is raised.
void DailyBonusSystem::CollectBonus(bool is2x) {
    if (!IsBonusAvailable()) return;
    DailyBonusItem* item = GetDailyBonusItem(todayString);
    if (!item) return;
    OnBonusCollectEvent.Invoke(todayDailyBonusInfo->currencyType, todayDailyBonusInfo->amount,
                               item->target.Get(), is2x);
}

// The status is saved before Setup runs again, which then finds the day Complete, disables both
// buttons and raises no availability event.
void DailyBonusSystem::BonusCollected() {
    if (!todayDailyBonusInfo) return;
    todayDailyBonusInfo->bonusStatus = BonusStatus::Complete;
    SaveData();
    Setup();
}

} // namespace Kelvane
