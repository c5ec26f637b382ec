#pragma once
// The balance widget of a screen: shows one currency's amount in the compact form ("12.3K") and
// counts up or down to a new amount. A press on its button raises OnButtonClicked with the
// widget's currency (the lobby opens the free-coin menu on it).
//
// Its parts are widgets of the screen: `button` (the pressable area), `icon` (the currency's
// picture, where the coin fly lands) and `amountText` (the amount). A screen either points them at
// widgets of its own or builds the standard pill with Create:
//
//   CurrencyUI* coins = CurrencyUI::Create("Coins", header, {300, 0});
//   coins->OnButtonClicked.Subscribe(this, [this](CurrencyType) { OpenFreeCoins(); });
//   coins->SetAmount(roster->GetCurrency(CurrencyType::COIN), 0);
#include "economy/CurrencyType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace Kelvane {

class CurrencyUI : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> amountText;
    CurrencyType currencyType = CurrencyType::COIN;
    int _amount = 0; // the amount shown now: the start of the next count
    engine::Event<CurrencyType> OnButtonClicked;

    // Counts from the shown amount to `amount` over `duration` seconds (0: the target is shown on
    // the next frame). A count still running is replaced.
    void SetAmount(int amount, float duration);
    // The text shown for an amount.
    static std::string TextOf(int amount);

    // The standard balance pill under `parent`: a dark rounded button with the currency's picture on
    // its left end, the amount in gold and a plus badge on its right end.
    static CurrencyUI* Create(std::string name, engine::GameObject* parent, engine::Vec2 position,
                              CurrencyType type = CurrencyType::COIN, engine::Vec2 size = {300, 84});
    // The picture of a currency ("art/coin.svg" for coins).
    static const char* IconOf(CurrencyType type);

protected:
    // Listens on the button from here on.
    void Start() override;
    void OnDestroy() override;

private:
    void Show(int value);
    engine::tween::Tween count_;
    engine::Ref<engine::ui::Button> listened_;
    int listenerId_ = 0;
};

} // namespace Kelvane
