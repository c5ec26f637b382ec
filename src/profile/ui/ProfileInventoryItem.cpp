/*
 * Draws one item card and reports presses on it. Setup copies the item's info into the card and
 * passes its purchase state to SetSelected, which picks the tile, the marks and the icon's
 * opacity. A press goes from the button to Click, which sends the stored copy to OnButtonClicked;
 * the press itself changes no state, so the look stays until SetSelected or Setup is called again.
 */
#include "profile/ui/ProfileInventoryItem.h"

#include "economy/ui/ShopStyle.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"

namespace Profile::UI {

namespace ui = engine::ui;
using InventorySystem::PurchaseType;
using namespace InventorySystem::ShopStyle;

// A listener_ of 0 means Create never attached one; a button that is already gone needs no
// removal.
void ProfileInventoryItem::OnDestroy() {
    if (ui::Button* b = button.Get(); b && listener_) b->onClick.RemoveListener(listener_);
}

void ProfileInventoryItem::Setup(const ProfileInventoryInfo& info) {
    inventoryInfo = info;
    if (ui::Image* i = icon.Get()) i->SetSprite(info.icon);
    SetSelected(info.purchaseType);
}

void ProfileInventoryItem::SetSelected(PurchaseType purchaseType) {
    inventoryInfo.purchaseType = purchaseType;
    engine::GameObject* selected = selectedObject.Get();
    engine::GameObject* locked = lockedObject.Get();
    // The lock tile stays for every state but EQUIPPED and EQUIPE.
    const char* tile = "art/holder_lock.svg";
    if (purchaseType == PurchaseType::EQUIPPED) {
        if (selected) selected->SetActive(true);
        if (locked) locked->SetActive(false);
        tile = "art/holder_selected.svg";
    } else if (purchaseType == PurchaseType::EQUIPE) {
        if (selected) selected->SetActive(false);
        if (locked) locked->SetActive(false);
        tile = "art/holder_owned.svg";
    } else if (locked) {
        locked->SetActive(true);
    }
    if (ui::Image* bg = background.Get()) bg->SetSprite(tile);
    // Opacity follows IsOwned, not the branches above.
    if (ui::Image* i = icon.Get()) i->SetAlpha(InventorySystem::IsOwned(purchaseType) ? 1.0f : 0.55f);
}

void ProfileInventoryItem::Click() {
    if (isSelected()) return;
    OnButtonClicked.Invoke(inventoryInfo);
}

ProfileInventoryItem* ProfileInventoryItem::Create(engine::GameObject* parent, const std::string& name,
                                                   float size) {
    ui::Button* b = ui::CreateButton(name, parent, "art/holder_lock.svg", "", {size, size});
    b->pressedScale = 0.94f;
    engine::GameObject* g = &b->gameObject();
    ProfileInventoryItem* card = g->AddComponent<ProfileInventoryItem>();
    card->button = b;
    card->background = g->GetComponent<ui::Image>();
    card->icon = Picture(g, "Icon", {}, {size * 0.78f, size * 0.78f}, {0, 0});
    // Both badges sit in the upper right corner. For a size of 200 they are 60 wide and centred 68
    // from the middle, so they end at 98, just inside the edge at 100.
    const float badge = size * 0.3f;
    card->lockedObject =
        &Picture(g, "Locked", "art/icon_lock.svg", {badge, badge}, {size * 0.34f, size * 0.34f})
             ->gameObject();
    card->selectedObject =
        &Picture(g, "Selected", "art/icon_check.svg", {badge, badge}, {size * 0.34f, size * 0.34f})
             ->gameObject();
    card->selectedObject.Get()->SetActive(false);
    card->listener_ = b->onClick.AddListener([ref = engine::Ref<ProfileInventoryItem>(card)] {
        if (ProfileInventoryItem* me = ref.Get()) me->Click();
    });
    return card;
}

} // namespace Profile::UI
