/*
 * Flies coins across a test canvas in simulated time and checks how a burst ends: one callback, on
 * time, with the coins back in the pool and the right sounds played. Sounds are caught by a play
 * backend that only notes them down. The last test joins the burst to a reward, where the player's
 * balance is paid at once and the number on screen follows when the coins have landed.
 */
#include "rewards/CoinSpawnSystem.h"

#include "economy/CurrencyUI.h"
#include "lobby/PlayerDataSetup.h"
#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "rewards/RewardCoinAward.h"
#include "shell/SettingManager.h"

#include <gtest/gtest.h>

#include <vector>

using Kelvane::CoinSpawnSystem;
using Kelvane::Common::AudioType;
using Kelvane::Common::SettingManager;

namespace {

struct CoinFly : ::testing::Test {
    engine::harness::Harness h;
    engine::GameObject* canvas = nullptr;
    CoinSpawnSystem* fly = nullptr;
    std::vector<AudioType> sounds;
    void SetUp() override {
        // The backend is static and captures this object, so TearDown puts an empty one in its
        // place.
        SettingManager::SetPlayBackend([this](AudioType t, float) { sounds.push_back(t); });
        canvas = &engine::ui::CreateCanvas("Canvas")->gameObject();
        fly = CoinSpawnSystem::Create(canvas);
        h.Step();
    }
    void TearDown() override { SettingManager::SetPlayBackend({}); }
    int Count(AudioType t) const { return int(std::count(sounds.begin(), sounds.end(), t)); }
};

TEST_F(CoinFly, ABurstEndsOnceWhenTheLastCoinLandsOnTheTarget) {
    int done = 0;
    double doneAt = -1;
    const double start = engine::Time::unscaledTimeAsDouble();
    fly->CoinMove({-300, -400, 0}, {350, 800, 0}, [&] {
        ++done;
        // Measured in unscaled time. The last of 20 coins starts 19 gaps of 0.01 s after the
        // first, which is the 0.19 s in the sum below.
        doneAt = engine::Time::unscaledTimeAsDouble() - start;
        // By the time the callback runs, the last coin must already be counted as landed.
        EXPECT_EQ(fly->CoinsInFlight(), 0);
    });
    h.Step();
    EXPECT_EQ(fly->CoinsInFlight(), 20);
    h.RunFor(3);
    EXPECT_EQ(done, 1);
    // 0.3 s pop, 0.1 s pause, 0.19 s stagger, 0.8 s flight: about 1.39 s.
    EXPECT_NEAR(doneAt, 1.39, 0.1);
    EXPECT_EQ(fly->IdleCoins(), 20u);
    EXPECT_EQ(Count(AudioType::COIN_BURST), 1);
    // Every third arrival plays the sound, so 20 coins give 6, and the 19th and 20th add none.
    EXPECT_EQ(Count(AudioType::COIN_COLLECT), 6); // the 3rd, 6th ... 18th arrival
}

TEST_F(CoinFly, OneCoinCallsBackWithNoCollectSound) {
    // A single coin never reaches a third arrival, yet the burst must still end with its callback.
    fly->numCoins = 1;
    int done = 0;
    fly->CoinMove({0, 0, 0}, {100, 100, 0}, [&] { ++done; });
    h.RunFor(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Count(AudioType::COIN_COLLECT), 0);
}

TEST_F(CoinFly, OverlappingBurstsEachEndAndThePoolKeepsAHundred) {
    int done = 0;
    // Six bursts of 20, started one frame apart, are all still in the air at the check below. The
    // 120 coins are more than the pool keeps, so the surplus is not kept when they land.
    for (int i = 0; i < 6; ++i) {
        fly->CoinMove({float(i * 10), 0, 0}, {0, 700, 0}, [&] { ++done; });
        h.Step();
    }
    EXPECT_EQ(fly->CoinsInFlight(), 120);
    h.RunFor(3);
    EXPECT_EQ(done, 6);
    EXPECT_EQ(fly->IdleCoins(), CoinSpawnSystem::kPoolCapacity);
    // A later burst reuses pooled coins.
    fly->CoinMove([&] { ++done; });
    h.RunFor(3);
    EXPECT_EQ(done, 7);
    EXPECT_EQ(fly->IdleCoins(), CoinSpawnSystem::kPoolCapacity);
}

TEST_F(CoinFly, CoinsLandWhereTheTargetWidgetIs) {
    fly->numCoins = 3;
    engine::ui::Image* from =
        engine::ui::CreatePanel("From", canvas, engine::Color::White(), {50, 50}, {-200, -300});
    engine::ui::Image* to =
        engine::ui::CreatePanel("To", canvas, engine::Color::White(), {50, 50}, {250, 600});
    std::vector<engine::Vec2> landed;
    // Pooled coins keep the place they landed on.
    fly->CoinMove(from->gameObject(), to->gameObject(), [&] {
        // Read inside the callback, when the whole burst has landed.
        for (engine::GameObject* c : fly->gameObject().Children())
            landed.push_back(CoinSpawnSystem::CanvasPointOf(*c).xy());
    });
    h.RunFor(2);
    // Without this, an empty list would pass the loop below with nothing checked.
    ASSERT_FALSE(landed.empty());
    for (auto p : landed) {
        EXPECT_NEAR(p.x, 250, 1);
        EXPECT_NEAR(p.y, 600, 1);
    }
}

TEST(RewardCoinAward, PaysThroughTheRosterFliesAndCountsTheWidgetUp) {
    engine::harness::Harness h;
    testing_support::PlayerDataSystem data(h);
    engine::GameObject* canvas = &engine::ui::CreateCanvas("Canvas")->gameObject();
    Kelvane::CurrencyUI* widget = Kelvane::CurrencyUI::Create("Coins", canvas, {300, 800});
    CoinSpawnSystem* fly = CoinSpawnSystem::Create(canvas);
    Kelvane::RewardCoinAward::SetCoinWidget(widget);
    Kelvane::RewardCoinAward::SetCoinFly(fly);
    engine::ui::Image* gift = engine::ui::CreatePanel("Gift", canvas, engine::Color::White(), {50, 50});
    h.Step();
    const int before = data.roster->GetCurrency(Kelvane::CurrencyType::COIN);
    // Starts the widget at the true balance, so that the rise of 500 can be measured.
    widget->SetAmount(before, 0);
    h.Step();

    Kelvane::RewardCoinAward::AddCurrency(Kelvane::CurrencyType::COIN, 500, &gift->gameObject());
    EXPECT_EQ(data.roster->GetCurrency(Kelvane::CurrencyType::COIN), before + 500); // paid at once
    h.RunFor(0.5);
    // Pop, pause and flight take 0.3 + 0.1 + 0.8 = 1.2 s for the first coin, so none has arrived
    // after 0.5 s.
    EXPECT_EQ(widget->_amount, before); // the widget waits for the coins
    h.RunFor(2);
    EXPECT_EQ(widget->_amount, before + 500);
    EXPECT_EQ(fly->CoinsInFlight(), 0);
    // Both pointers are static and would otherwise outlive the canvas that holds these objects.
    Kelvane::RewardCoinAward::SetCoinWidget(nullptr);
    Kelvane::RewardCoinAward::SetCoinFly(nullptr);
}

} // namespace
