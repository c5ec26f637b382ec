#pragma once
// A profile tab page: the statistics rows (type NONE) or the cards of one item category in a
// scrolling grid. Hidden pages stay in place, transparent and deaf to taps.
#include "economy/InventoryTypes.h"
#include "platform/core/Math.h"
#include "profile/ui/TabMenu.h"

#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class ScrollRect;
}

namespace Profile::UI {

class ProfileInventoryItem;
class ProfileStatesInfo;

class ProfileTabMenu : public TabMenuSystem::TabMenu {
public:
    InventorySystem::InventoryType type = InventorySystem::InventoryType::NONE;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    std::vector<engine::Ref<ProfileStatesInfo>> stateInfos;
    std::vector<engine::Ref<ProfileInventoryItem>> inventoryItems;

    bool InfoTab() const { return type == InventorySystem::InventoryType::NONE; }
    void Show() override;
    void Hide() override;
    // Hides the rows (statistics) or the cards (items).
    void DeactivateItems();
    // Where the cards go.
    engine::GameObject* Content() const;

    static constexpr int kStatisticsRows = 12;
    // A page filling `size`; statistics pages get their rows, item pages an empty grid of
    // `columns` cards.
    static ProfileTabMenu* Create(engine::GameObject* parent, InventorySystem::InventoryType type,
                                  engine::Vec2 size, int columns, float cardSize);

protected:
    void Awake() override;
};

} // namespace Profile::UI
