#pragma once
// One variant of an item card's button: the one for a single item state (an advert count with its
// progress bar, a price, locked, equip, equipped). The card shows the variant of its item's state.
//
// infoMessage is the text with "{0}" for `value` and "{1}" for `maxValue`; a price shows in the
// compact amount form ("1.5K"). A priced variant (COIN, GEMS) also shows whether the player can pay:
// short, its face (the picture on its own object) greys out and the price turns red, and ShowShort
// puts "Not Enough Coins" (or gems) on it until the next refresh.
#include "economy/InventoryTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <string>

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
} // namespace engine::ui

namespace InventorySystem {

class PurchaseButton : public engine::Component {
public:
    PurchaseType purchaseType = PurchaseType::NONE;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> valueText;
    engine::Ref<engine::ui::Slider> slider;
    std::string infoMessage;
    int value = 0;
    int maxValue = 0;
    // Priced variants: whether the balance covers `value`.
    bool affordable = true;

    void SetActive(bool active);
    void UpdateValue();
    // Says on the button that the balance is short.
    void ShowShort();

    bool isShowingShort() const { return short_; }

    // The game's texts for a short balance.
    static constexpr const char* kNotEnoughCoins = "Not Enough Coins";
    static constexpr const char* kNotEnoughGems = "Not Enough Gems";

private:
    void RestorePrice();
    bool short_ = false;
    int priceFontSize_ = 0;
    engine::Vec2 pricePosition_{}, priceSize_{};
};

} // namespace InventorySystem
