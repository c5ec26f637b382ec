/*
 * Shows a tab button as chosen or plain by switching between two pictures under one fixed icon.
 * Its id is the text of its item type, the same text ProfileTabMenu uses for its page, so a button
 * and a page of one type carry equal ids. Create leaves the button in the plain look.
 */
#include "profile/ui/ProfileTabButton.h"

#include "economy/ui/ShopStyle.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "shell/SettingManager.h"

namespace Profile::UI {

namespace ui = engine::ui;
using namespace InventorySystem::ShopStyle;

void ProfileTabButton::Awake() {
    id = InventorySystem::ToString(type);
}

// The click sound plays on every call, also when code selects the tab.
void ProfileTabButton::Show() {
    Kelvane::Common::SettingManager::Play(Kelvane::Common::AudioType::BUTTON_CLICK);
    if (engine::GameObject* g = selectedObject.Get()) g->SetActive(true);
    if (engine::GameObject* g = unselectedObject.Get()) g->SetActive(false);
}

void ProfileTabButton::Hide() {
    if (engine::GameObject* g = selectedObject.Get()) g->SetActive(false);
    if (engine::GameObject* g = unselectedObject.Get()) g->SetActive(true);
}

ProfileTabButton* ProfileTabButton::Create(engine::GameObject* parent, InventorySystem::InventoryType type,
                                           const engine::Sprite& icon, float size) {
    const std::string name = InventorySystem::ToString(type);
    ui::Button* b = ui::CreateButton(name + " TabButton", parent, {}, "", {size, size});
    // Only the button's own image is cleared; the two faces added below give it its look.
    b->gameObject().GetComponent<ui::Image>()->SetColor(engine::Color::Clear());
    b->pressedScale = 0.94f;
    engine::GameObject* g = &b->gameObject();
    ProfileTabButton* tab = g->AddComponent<ProfileTabButton>();
    tab->type = type;
    // The type is set after AddComponent, so this name comes from the real type even if Awake has
    // already run with NONE.
    tab->Setup(name);
    tab->button = b;
    tab->unselectedObject =
        &Picture(g, "Unselected", "art/tab_unselected.svg", {size, size}, {})->gameObject();
    tab->selectedObject = &Picture(g, "Selected", "art/tab_selected.svg", {size, size}, {})->gameObject();
    tab->selectedObject.Get()->SetActive(false);
    Picture(g, "Icon", icon, {size * 0.66f, size * 0.66f}, {0, size * 0.03f});
    return tab;
}

} // namespace Profile::UI
