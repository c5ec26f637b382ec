#pragma once
// The free-coin popup: the day's ladder of coin gifts, collected in order; the first of the day is
// free, every later one costs a rewarded advert. Collected coins fly from the gift's coin to the
// balance. The popup stays open after a collection and closes through its close button.
//
//   FreeCoinMenu* gifts = FreeCoinMenu::Create(lobbyCanvas);  // built closed; pays through RewardCoinAward
//   FreeCoinMenu::Show();                                      // the free-coin button, the coin widget
#include "economy/CurrencyType.h"
#include "platform/core/Event.h"
#include "rewards/FreeCoinData.h"
#include "rewards/FreeCoinItem.h"
#include "rewards/RewardPopup.h"

#include <functional>
#include <vector>

namespace engine::ui {
class Button;
}

namespace Kelvane {

class FreeCoinMenu : public RewardPopup {
public:
    static inline FreeCoinMenu* Instance = nullptr;

    engine::Ref<engine::ui::Button> closeButton;
    std::vector<engine::Ref<FreeCoinItem>> items;
    engine::Ref<FreeCoinData> freeCoinData;
    bool menuActive = false;
    engine::Event<CurrencyType, int, engine::GameObject*> OnFreeCoinCollectEvent;

    // The day's reset and the wiring; called by the lobby when it starts (again it does nothing).
    void Init();
    void SetActive(bool isActive, std::function<void()> onComplete = {});
    void Setup();
    void OnCollect(engine::GameObject* target, bool isAds);
    void AddFreeCoin(engine::GameObject* target, int amount);

    // Opens the current free-coin popup (nothing when there is none).
    static void Show();
    // The popup on a full-screen layer under `parent`, closed, with the ladder of the content folder;
    // its collections pay through RewardCoinAward.
    static FreeCoinMenu* Create(engine::GameObject* parent);
    static FreeCoinMenu* Create(engine::GameObject* parent, std::vector<int> amounts);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool initialized_ = false;
};

} // namespace Kelvane
