#pragma once
// One item card of the inventory screen: title, subtitle, picture, and the purchase button of the
// item's state. A press on the card body asks for the preview; a press on the button asks for the
// purchase (or to wear an owned item). The card's look follows its state through `resources`.
//
// Create builds the standard card (300 x 400 at scale 1, after the art kit's card pictures) with
// one purchase button variant per state it can show.
#include "economy/ItemData.h"
#include "economy/ui/InventoryUI.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Sprite.h"
#include "platform/ui/UiMath.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace InventorySystem {

class PurchaseButton;

struct ItemResource {
    State state = State::NONE;
    engine::Sprite background;
    engine::Sprite iconHolder;
};

class InventoryItemUI : public InventoryUI {
public:
    std::string itemId;
    PurchaseType purchaseType = PurchaseType::NONE;

    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> typeText;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Button> itemButton;   // the card body
    engine::Ref<engine::ui::Button> bottomButton; // the purchase button area
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::Image> iconHolder;
    engine::Ref<engine::GameObject> infoHolder;
    std::vector<ItemResource> resources;
    std::vector<engine::Ref<PurchaseButton>> purchaseButtons;
    engine::Ref<PurchaseButton> purchaseButton; // the variant shown now
    State resourceState = State::NONE;

    // (type, itemId, isPreview): true for a press on the body, false for one on the button.
    engine::Event<InventoryType, std::string, bool> OnItemClickedEvent;

    void Setup(const ItemData& itemData);
    void UpdateItem(const ItemInfo& record);
    void UpdateButton();
    void UpdateResource();
    // A priced card: whether the player's balance covers its price (refreshes the button).
    void SetAffordable(bool affordable);

    static InventoryItemUI* Create(engine::GameObject* parent, const std::string& name, float scale = 1);
    static constexpr engine::Vec2 kSize{300, 400};

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Listen();
    int bodyListener_ = 0, bottomListener_ = 0;
    bool listening_ = false;
};

} // namespace InventorySystem
