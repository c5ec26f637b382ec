#include "rewards/DailyBonusManager.h"

#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "rewards/RewardsFixture.h"

#include <gtest/gtest.h>

#include <string>

using Kelvane::BonusStatus;
using Kelvane::DailyBonusManager;
using Kelvane::DailyBonusSystem;

namespace {

struct DailyBonus : RewardsFixture {
    DailyBonusManager* manager = nullptr;
    DailyBonusSystem* popup = nullptr;

    DailyBonus() { engine::Preferences::SetInt("totalGameOverCount", 1); }

    static Kelvane::DailyBonusData Week() {
        return Kelvane::DailyBonusData::FromJson(nlohmann::json::parse(R"({"bonusInfos": [
            {"amount": 100}, {"amount": 200}, {"amount": 300}, {"amount": 400},
            {"amount": 500}, {"amount": 600}, {"amount": 700}]})"));
    }
    // The lobby starts: the popup is built and loads the run.
    void Visit() {
        if (manager) {
            engine::GameObject::Destroy(&manager->gameObject());
            h.Step();
        }
        manager = DailyBonusManager::Create(canvas, Week());
        popup = manager->dailyBonusSystem.Get();
        h.Step();
        h.RunFor(0.5); // the popup takes input once it has faded in
    }
    // Collects and lets the coins land.
    void Collect(bool is2x = false) {
        popup->CollectBonus(is2x);
        h.RunFor(2);
    }
    std::string Statuses() const {
        std::string s;
        for (auto& d : popup->dailyBonusSaveData.bonusInfos)
            s += "?LUC"[int(d.bonusStatus)];
        return s;
    }
    int Today() const { return popup->todayDailyBonusInfo ? popup->todayDailyBonusInfo->index : -1; }
};

TEST_F(DailyBonus, AFirstRunCoversTheWeekFromToday) {
    Visit();
    const auto& days = popup->dailyBonusSaveData.bonusInfos;
    ASSERT_EQ(days.size(), 7u);
    EXPECT_EQ(days.front().targetDay, "12/30/2026");
    EXPECT_EQ(days.back().targetDay, "01/05/2027");
    EXPECT_EQ(days[2].dateName, "01 January 2027");
    EXPECT_EQ(days[3].name, "Day 3");
    EXPECT_EQ(Statuses(), "ULLLLLL");
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(manager->isActive);
    EXPECT_TRUE(engine::SaveFile::Exists("daily_bonus_data"));
}

TEST_F(DailyBonus, ThePopupWaitsForAFinishedMatch) {
    engine::Preferences::SetInt("totalGameOverCount", 0);
    Visit();
    EXPECT_TRUE(popup->IsBonusAvailable());
    EXPECT_FALSE(popup->IsOpen());
    DailyBonusManager::Show(); // the lobby button opens it all the same
    EXPECT_TRUE(popup->IsOpen());
}

// Visits over the calendar: each row is a lobby start on a day, whether the player collects, and
// what the run shows then.
TEST_F(DailyBonus, TheDayCycle) {
    struct Step {
        int y, m, d;
        bool collect;
        int today;          // the row offered today, -1 for none
        const char* status; // after the visit (and the collection)
        int paid;           // coins paid on this visit
    } steps[] = {
        {2026, 12, 30, true, 0, "CLLLLLL", 100}, // first day
        {2026, 12, 30, true, 0, "CLLLLLL", 0},   // again the same day: nothing more
        {2026, 12, 31, false, 1, "CULLLLL", 0},  // next day, not collected
        {2027, 1, 1, true, 2, "CUCLLLL", 300},   // yesterday's day can no longer be taken
        {2027, 1, 2, true, 3, "CUCCLLL", 400},   {2027, 1, 3, true, 4, "CUCCCLL", 500},
        {2027, 1, 4, true, 5, "CUCCCCL", 600},   {2027, 1, 5, true, 6, "CUCCCCC", 700}, // the last day
        {2027, 1, 6, true, 0, "CLLLLLL", 100}, // the wrap: a new run from today
        {2027, 1, 8, true, 0, "CLLLLLL", 100}, // a missed day: a new run from today
        {2027, 1, 9, true, 1, "CCLLLLL", 200},
    };
    for (const Step& s : steps) {
        SetDay(s.y, s.m, s.d);
        Visit();
        const int before = Coins();
        EXPECT_EQ(Today(), s.today) << s.m << "/" << s.d;
        if (s.collect) Collect();
        EXPECT_EQ(Statuses(), s.status) << s.m << "/" << s.d;
        EXPECT_EQ(Coins() - before, s.paid) << s.m << "/" << s.d;
    }
}

TEST_F(DailyBonus, ACollectionPaysFliesAndClosesThePopup) {
    Visit();
    const int before = Coins();
    popup->collectButton->Press();
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_FALSE(manager->isActive);
    EXPECT_EQ(Statuses(), "CLLLLLL");
    popup->collectButton->Press(); // a second press does nothing
    h.RunFor(2);
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_EQ(widget->_amount, before + 100); // the widget counted up once the coins landed
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(Logged("daily_bonus_collect", "day_00"));
}

TEST_F(DailyBonus, DoubledAfterAnAdvertAndNothingWhenItFails) {
    SetDay(2026, 12, 30);
    Visit();
    Collect();
    SetDay(2026, 12, 31);
    Visit();
    SetDay(2027, 1, 1);
    Visit();
    SetDay(2027, 1, 2);
    Visit();
    const int before = Coins();

    adAnswers = {false};
    Collect(true);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(adPlacements, (std::vector<std::string>{"DailyBonus2x"}));
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(popup->IsBonusAvailable());

    adAnswers = {true};
    Collect(true);
    EXPECT_EQ(Coins(), before + 2 * 400);
    EXPECT_TRUE(Logged("daily_bonus_collect", "day_03"));
    EXPECT_FALSE(popup->IsBonusAvailable());
    Collect(true);
    EXPECT_EQ(Coins(), before + 2 * 400);
}

TEST_F(DailyBonus, TheClockMovedBackNeverPaysTwice) {
    SetDay(2026, 12, 30);
    Visit();
    Collect();
    SetDay(2026, 12, 31);
    Visit();
    Collect();
    const int paid = Coins();

    SetDay(2026, 12, 30); // a day back: the run is kept and that day is collected already
    Visit();
    EXPECT_EQ(Statuses(), "CCLLLLL");
    EXPECT_FALSE(popup->IsBonusAvailable());
    SetDay(2026, 12, 10); // far back: nothing of the run is today
    Visit();
    EXPECT_EQ(Today(), -1);
    SetDay(2026, 12, 31); // and forward again to where it was: no new run
    Visit();
    EXPECT_EQ(Statuses(), "CCLLLLL");
    Collect();
    EXPECT_EQ(Coins(), paid);
    SetDay(2027, 1, 1);
    Visit();
    Collect();
    EXPECT_EQ(Coins(), paid + 300);
}

TEST_F(DailyBonus, TheClockMovedForwardPaysOneDay) {
    SetDay(2026, 12, 30);
    Visit();
    Collect();
    const int before = Coins();
    SetDay(2027, 3, 1); // months ahead: a new run, its first day only
    Visit();
    EXPECT_EQ(Statuses(), "ULLLLLL");
    Collect();
    Collect(true);
    EXPECT_EQ(Coins(), before + 100);
}

TEST_F(DailyBonus, AStoredRunThatCannotBeReadStartsOver) {
    const char* broken[] = {
        R"({"lastDay": "30.12.2026", "bonusInfos": [{"targetDay": "30.12.2026", "bonusStatus": "Complete"}]})",
        R"({"lastDay": "12/30/2026", "bonusInfos": [{"targetDay": "garbage", "bonusStatus": 3}]})",
        R"({"lastDay": 7})",
        R"([1, 2, 3])",
    };
    for (const char* text : broken) {
        engine::SaveFile::Save("daily_bonus_data", nlohmann::json::parse(text));
        engine::Log::ResetCounters();
        Visit();
        EXPECT_GE(engine::Log::WarningCount(), 1) << text;
        EXPECT_EQ(Statuses(), "ULLLLLL") << text;
        EXPECT_EQ(popup->dailyBonusSaveData.bonusInfos[0].targetDay, "12/30/2026");
    }
    // A file that is not JSON at all.
    auto path = engine::SaveFile::PathFor("daily_bonus_data");
    ASSERT_TRUE(path);
    {
        std::FILE* f = std::fopen(path->c_str(), "w");
        std::fputs("\x01not json", f);
        std::fclose(f);
    }
    Visit();
    EXPECT_EQ(Statuses(), "ULLLLLL");
}

TEST_F(DailyBonus, StoredStatusesReadByNameOrNumber) {
    SetDay(2026, 12, 30);
    Visit();
    Collect();
    auto stored = engine::SaveFile::Load("daily_bonus_data");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["bonusInfos"][0]["bonusStatus"], "Complete");
    (*stored)["bonusInfos"][1]["bonusStatus"] = 2; // a number, as another writer might leave it
    engine::SaveFile::Save("daily_bonus_data", *stored);
    Visit();
    EXPECT_EQ(Statuses(), "CULLLLL");
}

// Today's tile breathes a few times when the popup is shown and then rests, so a popup left open
// asks for no more frames; each showing breathes again.
TEST_F(DailyBonus, TodaysTileBreathesAFewTimesAndThenRests) {
    Visit();
    popup->OpenPopup();
    ASSERT_FALSE(popup->ambient.empty());
    auto breathing = [&] {
        int n = 0;
        for (const auto& ref : popup->ambient)
            if (engine::GameObject* tile = ref.Get(); tile && engine::tween::IsTweening(tile->transform()))
                ++n;
        return n;
    };
    h.Step();
    EXPECT_GT(breathing(), 0);
    h.RunFor(5);
    EXPECT_EQ(breathing(), 0);
    for (const auto& ref : popup->ambient)
        EXPECT_FLOAT_EQ(ref.Get()->transform().localScale().x, 1.0f);
    EXPECT_FALSE(h.world().HasSceneWork());

    popup->ClosePopup();
    h.RunFor(1);
    popup->OpenPopup();
    h.Step();
    EXPECT_GT(breathing(), 0);
}

} // namespace
