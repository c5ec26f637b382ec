#pragma once
// The balance widget of a screen: shows one currency's amount in the compact form ("12.3K") and
// counts up or down to a new amount. A press on its button raises OnButtonClicked with the
// widget's currency (the lobby opens the free-coin menu on it).
//
// The widget's parts are bound by the screen that builds it: `amountText` receives every text to
// show (the screen points it at its text widget), `icon` is the object whose position is where the
// coin fly lands, and the button's press calls ButtonClicked().
#include "economy/CurrencyType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <string>

namespace Kelvane {

class CurrencyUI : public engine::Component {
public:
    CurrencyType currencyType = CurrencyType::COIN;
    int _amount = 0; // the amount shown now: the start of the next count
    engine::Ref<engine::GameObject> icon;
    std::function<void(const std::string&)> amountText;
    engine::Event<CurrencyType> OnButtonClicked;

    // Counts from the shown amount to `amount` over `duration` seconds (0: the target is shown on
    // the next frame). A count still running is replaced.
    void SetAmount(int amount, float duration);
    // The button was pressed.
    void ButtonClicked() { OnButtonClicked.Invoke(currencyType); }
    // The text shown for an amount.
    static std::string TextOf(int amount);

protected:
    void OnDestroy() override;

private:
    void Show(int value);
    engine::tween::Tween count_;
};

} // namespace Kelvane
