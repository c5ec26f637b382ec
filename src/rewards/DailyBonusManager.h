#pragma once
// The lobby's side of the daily bonus: opens the popup when today's day is ready (once the player has
// finished a match), and pays a collection, plain or doubled after a rewarded advert, with the coins
// flying from the day's icon to the balance.
//
//   DailyBonusManager* bonus = DailyBonusManager::Create(lobbyCanvas);  // builds the popup, closed
//   DailyBonusManager::Show();                                           // a lobby button opens it
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "rewards/DailyBonusSystem.h"

namespace Kelvane {

class DailyBonusManager : public engine::Service<DailyBonusManager> {
public:
    engine::Ref<DailyBonusSystem> dailyBonusSystem;
    bool isActive = false; // the popup was opened for collecting

    void OnBonusAvailableEvent();
    void OnBonusCollectEvent(CurrencyType currencyType, int amount, engine::GameObject* target, bool is2x);

    // Opens the popup of the current daily bonus (nothing when there is none).
    static void Show();
    // The popup and its controller on a full-screen layer under `parent`, closed, with the reward
    // table of the content folder.
    static DailyBonusManager* Create(engine::GameObject* parent);
    static DailyBonusManager* Create(engine::GameObject* parent, DailyBonusData table);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Bind();
    void Pay(int amount, engine::GameObject* target);
    bool bound_ = false;
    bool waitingForAdvert_ = false;
};

} // namespace Kelvane
