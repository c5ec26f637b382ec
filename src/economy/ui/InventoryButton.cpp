/*
 * Builds a category button and switches it between its two looks. Create lays out the pictures and
 * the caption under one clickable object; Setup then gives it a category and a press handler. A
 * press only reports the category and leaves the look alone, so whoever handles it has to call
 * Selected or Unselected on the buttons.
 */
#include "economy/ui/InventoryButton.h"

#include "economy/ui/ShopStyle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "shell/SettingManager.h"

namespace InventorySystem {

namespace ui = engine::ui;

void InventoryButton::Setup(InventoryType _type, const engine::Sprite& icon,
                            std::function<void(InventoryType)> onPressed) {
    type = _type;
    if (ui::Image* i = iconImage.Get()) i->SetSprite(icon);
    if (ui::Text* t = nameText.Get()) t->SetText(ToString(_type));
    ui::Button* b = button.Get();
    if (!b) return;
    // Without this a second Setup would add a second listener and each press would be reported
    // twice.
    b->onClick.RemoveAllListeners();
    // The listener looks the button up through a Ref and does nothing when it is gone, instead of
    // holding a bare `this`.
    engine::Ref<InventoryButton> self(this);
    b->onClick.AddListener([self, onPressed] {
        InventoryButton* me = self.Get();
        if (!me) return;
        Kelvane::Common::SettingManager::Play(Kelvane::Common::AudioType::BUTTON_CLICK);
        if (onPressed) onPressed(me->type);
    });
}

void InventoryButton::Selected() {
    if (engine::GameObject* g = selectedImage.Get()) g->SetActive(true);
    if (engine::GameObject* g = unselectedImage.Get()) g->SetActive(false);
    ScaleName(1.2f);
}

void InventoryButton::Unselected() {
    if (engine::GameObject* g = selectedImage.Get()) g->SetActive(false);
    if (engine::GameObject* g = unselectedImage.Get()) g->SetActive(true);
    ScaleName(1.0f);
}

void InventoryButton::ScaleName(float to) {
    // Ends the running scale first, so a quick change of selection does not leave two tweens
    // pulling the name towards 1.2 and 1.0 at once.
    nameScale_.Kill();
    if (ui::Text* t = nameText.Get())
        nameScale_ = engine::tween::Scale(t->transform(), to, 0.3f).SetTarget(this);
}

void InventoryButton::OnDestroy() {
    nameScale_.Kill();
}

InventoryButton* InventoryButton::Create(engine::GameObject* parent, const std::string& name, float size) {
    using namespace ShopStyle;
    ui::Button* b = ui::CreateButton(name, parent, {}, "", {size, size});
    // The button's own image is made clear so that only the child pictures show.
    b->gameObject().GetComponent<ui::Image>()->SetColor(engine::Color::Clear());
    b->pressedScale = 0.94f;
    engine::GameObject* g = &b->gameObject();
    InventoryButton* tab = g->AddComponent<InventoryButton>();
    tab->button = b;
    tab->unselectedImage =
        &Picture(g, "Unselected", "art/tab_unselected.svg", {size, size}, {})->gameObject();
    tab->selectedImage = &Picture(g, "Selected", "art/tab_selected.svg", {size, size}, {})->gameObject();
    // Sets the starting look directly; going through Unselected would start a scale tween.
    tab->selectedImage.Get()->SetActive(false);
    // Sizes follow `size`: at 200 the icon is 112 across with a y offset of 20, and the caption's
    // offset is -62.
    tab->iconImage = Picture(g, "Icon", {}, {size * 0.56f, size * 0.56f}, {0, size * 0.1f});
    tab->nameText = Caption(g, "Name", "", static_cast<int>(size * 0.13f), kNight,
                            {size * 1.1f, size * 0.25f}, {0, -size * 0.31f});
    return tab;
}

} // namespace InventorySystem
