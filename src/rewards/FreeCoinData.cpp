/*
 * Tracks progress along a list of gift amounts, with the day and the next index kept in
 * preferences. LoadData restarts the index on a new day, GetAmount reads the current gift and
 * IndexIncrement moves on. The index and day are read from preferences on each call, so there is
 * no cached copy to keep in step.
 */
#include "rewards/FreeCoinData.h"

#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/WholeNumber.h"
#include "rewards/DateText.h"
#include "rewards/WallClock.h"

namespace Kelvane {

std::string FreeCoinData::LastDayString() const {
    return engine::Preferences::GetString(kLastDateKey, "");
}

void FreeCoinData::SetLastDayString(const std::string& day) {
    engine::Preferences::SetString(kLastDateKey, day);
}

int FreeCoinData::Index() const {
    return engine::Preferences::GetInt(kIndexKey, 0);
}

void FreeCoinData::SetIndex(int index) {
    engine::Preferences::SetInt(kIndexKey, index);
}

std::string FreeCoinData::ToDayString() {
    return DateText::FormatDayUnderscored(WallClock::Today());
}

// An index equal to the number of amounts means the day's gifts are used up; GetAmount then gives
// 0.
bool FreeCoinData::IsAvailable() const {
    const int index = Index();
    return index >= 0 && index < int(amounts.size());
}

int FreeCoinData::GetAmount() const {
    const int index = Index();
    return index >= 0 && index < int(amounts.size()) ? amounts[size_t(index)] : 0;
}

// An empty stored day, an unreadable one or an earlier one leads to a reset. With 20_12_2026
// stored and a clock showing 19_12_2026 the difference is -1, so day and index stay untouched.
void FreeCoinData::LoadData() {
    const std::string last = LastDayString();
    const std::string today = ToDayString();
    if (last == today) return;
    if (!last.empty()) {
        auto lastDay = DateText::ParseDayUnderscored(last);
        auto todayDay = DateText::ParseDayUnderscored(today);
        if (!lastDay) {
            engine::Log::Warn("free coins: the stored day '{}' cannot be read; the ladder starts over", last);
        } else if (todayDay && DateText::DaysBetween(*todayDay, *lastDay) < 0) {
            engine::Log::Info("free coins: the clock is before the ladder's day {}; the ladder is kept",
                              last);
            return;
        }
    }
    ResetData();
}

void FreeCoinData::ResetData() {
    SetLastDayString(ToDayString());
    SetIndex(0);
}

// Not capped: stepping past the last gift is what makes IsAvailable false until the next reset.
void FreeCoinData::IndexIncrement() {
    SetIndex(Index() + 1);
}

std::vector<int> FreeCoinData::LoadAmounts() {
    const std::string path = engine::DataPaths::Assets() + "/content/free_coins.json";
    std::vector<int> out;
    if (auto j = engine::AtomicFile::ReadJson(path, "free coin table");
        j && j->is_object() && j->contains("amounts"))
        for (const auto& a : (*j)["amounts"])
            if (const auto amount = engine::WholeNumber::ReadInt(a); amount && *amount > 0)
                out.push_back(*amount);
    if (out.empty()) {
        engine::Log::Warn("free coins: no amounts at {}; the built-in ladder is used", path);
        out = {100, 200, 300, 500};
    }
    return out;
}

} // namespace Kelvane
