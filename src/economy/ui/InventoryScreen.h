#pragma once
// The inventory screen as the lobby uses it: the screen (InventoryMenu), its preview popup, the
// balance, the back button, and the inventory rules (the InventoryController on the same object).
// It builds its cards when the saved inventory is loaded (or at once when it already is), sends a
// press on a card's button to the purchase rules and a press on a card's body, or a preview request
// from the profile screen, to the preview popup.
//
//   auto* shop = InventorySystem::InventoryScreen::Create(lobbyCanvas); // built closed
//   shopButton->onClick.AddListener([shop] { shop->Show(); });
//   shop->OnBack.Subscribe(lobby, [lobby] { lobby->ShowMainMenu(); }); // the back button also hides it
//
// There must be one of these per lobby: it carries the only InventoryController, which applies the
// profile screen's equip requests too.
#include "economy/InventoryData.h"
#include "economy/InventorySaveData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}
namespace Kelvane {
class CurrencyUI;
}

namespace InventorySystem {

class InventoryController;
class InventoryMenu;
class ItemPreviewMenu;

class InventoryScreen : public engine::Component {
public:
    static inline InventoryScreen* Instance = nullptr;

    engine::Ref<InventoryMenu> inventoryMenu;
    engine::Ref<engine::ui::Button> backButton;
    engine::Ref<ItemPreviewMenu> previewMenu;
    engine::Ref<InventoryController> controller;
    engine::Ref<Kelvane::CurrencyUI> coins;

    // The back button was pressed (the screen hides itself; the lobby shows its main menu).
    engine::Event<> OnBack;

    void Show();
    void Hide();
    bool isShown() const;

    // A press on a card (isPreview: its body) or a preview request.
    void OnItemClicked(InventoryType type, const std::string& itemId, bool isPreview);
    void OnInventoryLoad(const std::vector<InventoryData>& inventoryData,
                         std::shared_ptr<InventorySaveData> inventorySaveData);

    // Builds the screen, closed, over the whole of `parent` (a canvas of its own when null).
    static InventoryScreen* Create(engine::GameObject* parent = nullptr);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RefreshBalance(float duration);
    void RefreshPrices();
    void ShowShort(InventoryType type, const std::string& itemId);
    int Balance(InventoryType type, const std::string& itemId, int& price) const;
};

} // namespace InventorySystem
