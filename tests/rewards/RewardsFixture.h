#pragma once
// A headless lobby for the reward popups: the player data of the system scene, a canvas with the
// coin widget and the coin fly, a wall clock set by the test, the advert hook answering as told and
// the analytics events kept.
#include "economy/CurrencyUI.h"
#include "lobby/PlayerDataSetup.h"
#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "rewards/CoinSpawnSystem.h"
#include "rewards/RewardCoinAward.h"
#include "rewards/WallClock.h"
#include "shell/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

struct RewardsFixture : ::testing::Test {
    engine::harness::Harness h{[] {
        engine::harness::Harness::Options o;
        o.fastForward = true;
        return o;
    }()};
    testing_support::PlayerDataSystem data{h};
    engine::GameObject* canvas = nullptr;
    Kelvane::CurrencyUI* widget = nullptr;
    Kelvane::CoinSpawnSystem* fly = nullptr;

    // The next adverts' answers (true: watched to the end); empty: no advert can be shown.
    std::vector<bool> adAnswers;
    std::vector<std::string> adPlacements;
    std::vector<std::pair<std::string, std::string>> events; // name, event_key
    engine::Subscription analytics;

    RewardsFixture() {
        Kelvane::WallClock::SetLocalForTests(2026, 12, 30, 10);
        canvas = &engine::ui::CreateCanvas("Canvas")->gameObject();
        widget = Kelvane::CurrencyUI::Create("Coins", canvas, {300, 800});
        fly = Kelvane::CoinSpawnSystem::Create(canvas);
        Kelvane::RewardCoinAward::SetAward({});
        Kelvane::RewardCoinAward::SetCoinWidget(widget);
        Kelvane::RewardCoinAward::SetCoinFly(fly);
        Kelvane::PlayerDataManager::ShowRewardedAd = [this](const std::string& placement,
                                                            std::function<void(bool)> done) {
            adPlacements.push_back(placement);
            bool ok = false;
            if (!adAnswers.empty()) {
                ok = adAnswers.front();
                adAnswers.erase(adAnswers.begin());
            }
            done(ok);
        };
        analytics = Analytics::AnalyticsManager::OnLogEvent.Subscribe(
            [this](const std::string& name, const Analytics::AnalyticsManager::Parameters& p) {
                auto it = p.find("event_key");
                events.emplace_back(name, it == p.end() ? "" : it->second);
            });
        h.Step();
        widget->SetAmount(Coins(), 0);
        h.Step();
    }
    ~RewardsFixture() override {
        Kelvane::PlayerDataManager::ShowRewardedAd = {};
        Kelvane::RewardCoinAward::SetCoinWidget(nullptr);
        Kelvane::RewardCoinAward::SetCoinFly(nullptr);
        Kelvane::WallClock::UseDeviceClock();
    }

    int Coins() const { return data.roster->GetCurrency(Kelvane::CurrencyType::COIN); }
    void SetDay(int y, int m, int d, int hour = 10) { Kelvane::WallClock::SetLocalForTests(y, m, d, hour); }
    bool Logged(const std::string& name, const std::string& key) const {
        for (auto& e : events)
            if (e.first == name && e.second == key) return true;
        return false;
    }
};
