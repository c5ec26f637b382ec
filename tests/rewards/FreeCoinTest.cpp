#include "rewards/FreeCoinMenu.h"

#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/RewardsFixture.h"

#include <gtest/gtest.h>

#include <string>

using Kelvane::FreeCoinData;
using Kelvane::FreeCoinMenu;
using Kelvane::FreeCoinStatus;

namespace {

struct FreeCoins : RewardsFixture {
    FreeCoinMenu* menu = nullptr;

    // The lobby starts: the popup is built and initialised, closed.
    void Visit(std::vector<int> amounts = {100, 200, 500}, int extraSlots = 0) {
        if (menu) {
            engine::GameObject::Destroy(&menu->gameObject());
            h.Step();
        }
        for (int i = 0; i < extraSlots; ++i)
            amounts.push_back(0);
        const size_t real = amounts.size() - size_t(extraSlots);
        menu = FreeCoinMenu::Create(canvas, amounts);
        menu->freeCoinData->amounts.resize(real); // slots beyond the amounts
        menu->Init();
        h.Step();
    }
    // Opens the popup and waits until it takes input.
    void Open() {
        menu->SetActive(true);
        h.RunFor(0.5);
    }
    std::string Slots() const {
        std::string s;
        for (auto& item : menu->items)
            s += "?LUC"[int(item->ShownStatus())];
        return s;
    }
    Kelvane::FreeCoinItemInfo& UnlockLook(int slot) {
        for (auto& look : menu->items[size_t(slot)]->itemInfos)
            if (look.status == FreeCoinStatus::Unlock) return look;
        return menu->items[size_t(slot)]->itemInfos.front();
    }
    bool Press(int slot) {
        auto* b = UnlockLook(slot).button.Get();
        if (!b || !b->interactable()) return false;
        b->Press();
        h.RunFor(2);
        return true;
    }
};

TEST_F(FreeCoins, TheLadderPaysStepByStep) {
    Visit();
    Open();
    EXPECT_EQ(Slots(), "ULL");
    EXPECT_TRUE(UnlockLook(0).freeHolder->activeSelf());
    const int before = Coins();
    ASSERT_TRUE(Press(0)); // free
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_EQ(widget->_amount, before + 100);
    EXPECT_EQ(Slots(), "CUL");
    EXPECT_TRUE(UnlockLook(1).adsHolder->activeSelf());
    EXPECT_TRUE(adPlacements.empty());

    adAnswers = {true, true};
    ASSERT_TRUE(Press(1));
    ASSERT_TRUE(Press(2));
    EXPECT_EQ(Coins(), before + 800);
    EXPECT_EQ(adPlacements, (std::vector<std::string>{"LobbyFreeCoin", "LobbyFreeCoin"}));
    EXPECT_EQ(Slots(), "CCC");
    EXPECT_FALSE(menu->freeCoinData->IsAvailable());
    EXPECT_TRUE(menu->IsOpen()); // stays open after collecting
    EXPECT_TRUE(Logged("free_coin", "500"));
    EXPECT_EQ(engine::Preferences::GetInt("free_coin_index"), 3);
    EXPECT_EQ(engine::Preferences::GetString("free_coin_last_date"), "30_12_2026");
}

TEST_F(FreeCoins, ADeclinedAdvertLeavesTheGiftAndTheButtonWaitsForTheNextOpening) {
    Visit();
    Open();
    Press(0);
    const int before = Coins();
    adAnswers = {false};
    ASSERT_TRUE(Press(1));
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(menu->freeCoinData->Index(), 1);
    EXPECT_FALSE(UnlockLook(1).button->interactable());
    menu->SetActive(false);
    h.RunFor(1);
    Open();
    EXPECT_TRUE(UnlockLook(1).button->interactable());
}

TEST_F(FreeCoins, SlotsBeyondTheAmountsAreLockedAtZero) {
    Visit({100, 200}, 2);
    Open();
    EXPECT_EQ(Slots(), "ULLL");
    EXPECT_EQ(menu->items[3]->itemInfos[0].amountText->text(), "0");
}

TEST_F(FreeCoins, TheLadderAcrossDaysAndClockChanges) {
    struct Step {
        int y, m, d;
        int collect;     // gifts collected on this visit
        int indexBefore; // the ladder's next gift when the lobby starts
    } steps[] = {
        {2026, 12, 30, 2, 0}, // a new day: from the first gift
        {2026, 12, 30, 1, 2}, // the same day: where it was
        {2026, 12, 31, 1, 0}, // the next day: from the first again
        {2026, 12, 29, 1, 1}, // the clock set back: the ladder is kept, nothing is offered twice
        {2026, 12, 31, 0, 2}, // forward to the ladder's day: still kept
        {2027, 2, 10, 3, 0},  // far forward: one new ladder
    };
    adAnswers = std::vector<bool>(20, true);
    for (const Step& s : steps) {
        SetDay(s.y, s.m, s.d);
        Visit();
        EXPECT_EQ(menu->freeCoinData->Index(), s.indexBefore) << s.m << "/" << s.d;
        Open();
        for (int i = 0; i < s.collect; ++i)
            EXPECT_TRUE(Press(s.indexBefore + i)) << s.m << "/" << s.d << " #" << i;
    }
}

TEST_F(FreeCoins, AStoredDayThatCannotBeReadStartsTheLadderOver) {
    for (const char* stored : {"2026-12-30", "garbage", "31_02_2026"}) {
        engine::Preferences::SetString("free_coin_last_date", stored);
        engine::Preferences::SetInt("free_coin_index", 2);
        engine::Log::ResetCounters();
        Visit();
        EXPECT_EQ(menu->freeCoinData->Index(), 0) << stored;
        EXPECT_GE(engine::Log::WarningCount(), 1) << stored;
        EXPECT_EQ(engine::Preferences::GetString("free_coin_last_date"), "30_12_2026");
    }
}

} // namespace

#include "platform/tween/TweenManager.h"
#include "rewards/DailyBonusManager.h"
#include "rewards/SpringWheelManager.h"

namespace {

// Closed popups keep no animation running, so an idle lobby draws no frames for them.
TEST_F(FreeCoins, ClosedPopupsLeaveNothingAnimating) {
    auto idle = [] {
        auto& tweens = engine::tween::TweenManager::Current();
        return tweens.NextEventIn(true) > 0 && tweens.NextEventIn(false) > 0;
    };
    engine::Preferences::SetInt("totalGameOverCount", 0); // the daily bonus stays closed
    Visit();
    Kelvane::DailyBonusManager::Create(canvas);
    Kelvane::SpringWheelManager* wheel = Kelvane::SpringWheelManager::Create(canvas);
    h.RunFor(1);
    EXPECT_TRUE(idle());
    Open();
    wheel->Show();
    h.RunFor(1);
    EXPECT_FALSE(idle());
    menu->SetActive(false);
    wheel->Hide();
    h.RunFor(1);
    EXPECT_TRUE(idle());
}

} // namespace
