#pragma once
// The inventory screen: a row of category buttons and one tab of item cards per active catalogue
// category. It is built once from the catalogue (SetupMenu) and its cards then follow the saved
// records (UpdateItem); the order of cards follows their states each time the screen is shown.
#include "economy/InventoryData.h"
#include "economy/InventorySaveData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace InventorySystem {

class InventoryButton;
class InventoryItemUI;
class InventoryTab;

class InventoryMenu : public engine::Component {
public:
    InventoryType currentInventoryType = InventoryType::PAWN; // the tab opened first

    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    // The templates: each makes a new part under the given parent.
    std::function<InventoryTab*(engine::GameObject*, const std::string&)> tabTemplate;
    std::function<InventoryButton*(engine::GameObject*, const std::string&)> buttonTemplate;
    std::function<InventoryItemUI*(engine::GameObject*, const std::string&)> cardTemplate;
    engine::Ref<engine::GameObject> tabHolder;
    engine::Ref<engine::GameObject> buttonHolder;
    std::vector<engine::Ref<InventoryTab>> tabs;
    std::vector<engine::Ref<InventoryButton>> buttons;
    std::shared_ptr<InventorySaveData> inventorySaveData;

    engine::Event<InventoryType, std::string, bool> OnItemClickedEvent;

    void Show();
    void Hide();
    void SetupMenu(const std::vector<InventoryData>& inventoryData);
    // Refreshes every card that has a saved record.
    void SetupSaveData(std::shared_ptr<InventorySaveData> saveData);
    void TabSelected(InventoryType type);
    void UpdateItem(const ItemInfo& record);
    InventoryItemUI* GetItem(InventoryType type, const std::string& itemId) const;
    InventoryTab* GetInventoryTab(InventoryType type) const;
    bool isBuilt() const { return !tabs.empty(); }

protected:
    void OnDestroy() override;

private:
    engine::tween::Tween fade_;
};

} // namespace InventorySystem
