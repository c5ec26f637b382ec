#pragma once
// One category's page of the inventory screen: a scrolling grid of item cards. The cards are kept in
// catalogue order in `items`; on screen they are sorted worn first, then owned, then on offer, then
// locked (UpdateItemSibling), when the tab is set up and each time the screen is shown.
#include "economy/ui/InventoryUI.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class ScrollRect;
}

namespace InventorySystem {

class InventoryItemUI;

class InventoryTab : public InventoryUI {
public:
    engine::Ref<engine::GameObject> holder; // the grid the cards are placed in
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    std::vector<engine::Ref<InventoryItemUI>> items;

    void Setup(InventoryType _type, const std::vector<InventoryItemUI*>& cards);
    void UpdateItemSibling();
    InventoryItemUI* GetItem(const std::string& itemId) const;
    // The cards in the order they show on screen.
    std::vector<InventoryItemUI*> ShownOrder() const;

    void Selected() override;
    void Unselected() override;

    // A tab filling `size`: a vertical scroll view whose content is a grid of `columns` cards.
    static InventoryTab* Create(engine::GameObject* parent, const std::string& name, engine::Vec2 size,
                                int columns, float cardScale);
};

} // namespace InventorySystem
