/*
 * Pays a reward into the balance first and shows it afterwards, so a missing widget or flight
 * costs the player nothing. An installed award replaces the standard one completely. The award,
 * the widget and the coin fly are statics shared by all callers, and the scene that owns them sets
 * them.
 */
#include "rewards/RewardCoinAward.h"

#include "economy/CurrencyUI.h"
#include "lobby/PlayerDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "rewards/CoinSpawnSystem.h"

namespace Kelvane {

namespace {

// Like the two below, a static inside a function: it is created at first use, so it exists however
// early a setter is called.
RewardCoinAward::Award& InstalledAward() {
    static RewardCoinAward::Award award;
    return award;
}
engine::Ref<CurrencyUI>& Widget() {
    static engine::Ref<CurrencyUI> widget;
    return widget;
}
engine::Ref<CoinSpawnSystem>& CoinFly() {
    static engine::Ref<CoinSpawnSystem> fly;
    return fly;
}

} // namespace

void RewardCoinAward::SetAward(Award award) {
    InstalledAward() = std::move(award);
}

void RewardCoinAward::SetCoinWidget(CurrencyUI* widget) {
    Widget() = widget;
}

void RewardCoinAward::SetCoinFly(CoinSpawnSystem* coinFly) {
    CoinFly() = coinFly;
}

void RewardCoinAward::AddCurrency(CurrencyType currencyType, int amount, engine::GameObject* target) {
    if (InstalledAward()) {
        InstalledAward()(currencyType, amount, target);
        return;
    }
    StandardAward(currencyType, amount, target);
}

void RewardCoinAward::StandardAward(CurrencyType /*currencyType*/, int amount, engine::GameObject* target) {
    PlayerDataManager* roster = PlayerDataManager::Instance;
    if (!roster) {
        engine::Log::Warn("reward of {} coins not paid: there is no player roster", amount);
        return;
    }
    // Every reward is paid in coins, whatever its table says. The widget counts to the balance the
    // roster now holds (the sum, unless the balance reached its ceiling).
    roster->AddCurrency(CurrencyType::COIN, amount);
    const int total = roster->GetCurrency(CurrencyType::COIN);

    engine::Ref<CurrencyUI> widget = Widget();
    CoinSpawnSystem* fly = CoinFly().Get();
    if (!fly) fly = CoinSpawnSystem::Instance;
    // The callback may run after a flight, so it looks the widget up again and carries the total
    // by value.
    auto countUp = [widget, total] {
        if (CurrencyUI* w = widget.Get()) w->SetAmount(total, 0.3f);
    };
    CurrencyUI* w = widget.Get();
    engine::GameObject* landing = nullptr;
    // Coins land on the widget's icon, or on the widget itself when it has no icon.
    if (w) landing = w->icon ? &w->icon->gameObject() : &w->gameObject();
    if (!fly || !target || !landing) {
        countUp();
        return;
    }
    fly->CoinMove(*target, *landing, countUp);
}

} // namespace Kelvane
