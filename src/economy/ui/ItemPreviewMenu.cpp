/*
 * Shows one item card in a popup and runs a stored action when the card's button is pressed. The
 * caller fills the card first and then calls ShowItem, which keeps the action and opens the popup.
 * The close button and the back key both end in Hide, but only the back key notes the frame, which
 * lets the screen behind tell that the press has been used.
 */
#include "economy/ui/ItemPreviewMenu.h"

#include "economy/ui/InventoryItemUI.h"
#include "economy/ui/ShopStyle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "shell/PopupMenu.h"
#include "shell/SettingManager.h"

namespace InventorySystem {

namespace ui = engine::ui;
using Kelvane::Common::AudioType;
using Kelvane::Common::SettingManager;

void ItemPreviewMenu::Awake() {
    Instance = this;
    engine::Ref<ItemPreviewMenu> self(this);
    engine::input::Input::OnBack.Subscribe(this, [self] {
        ItemPreviewMenu* me = self.Get();
        if (!me || !me->open_) return;
        me->Hide();
        me->closedByBack_ = engine::Time::frameCount();
    });
}

void ItemPreviewMenu::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    engine::input::Input::OnBack.Unsubscribe(this);
}

// Gives the same answer whichever back key handler runs first. If the popup closed itself in frame
// 120, open_ is already false but the frame still matches; in frame 121 it no longer does, so the
// next press can close the screen.
bool ItemPreviewMenu::TakesBack() const {
    return open_ || closedByBack_ == engine::Time::frameCount();
}

void ItemPreviewMenu::Start() {
    engine::Ref<ItemPreviewMenu> self(this);
    if (ui::Button* close = closeButton.Get())
        close->onClick.AddListener([self] {
            SettingManager::Play(AudioType::BUTTON_CLICK);
            if (ItemPreviewMenu* me = self.Get()) me->Hide();
        });
    if (InventoryItemUI* card = inventoryItemUI.Get())
        card->OnItemClickedEvent.Subscribe(this, [self](InventoryType, std::string, bool isPreview) {
            ItemPreviewMenu* me = self.Get();
            if (!me || isPreview) return; // the card body does nothing here
            // The action is copied before the call, so it stays alive even if it leads to ShowItem
            // and replaces the stored one. An empty action is skipped.
            if (auto action = me->OnButtonClicked) action();
        });
}

// The card is not touched here, so it must already show the item that the action belongs to. A
// second call while open replaces the action.
void ItemPreviewMenu::ShowItem(std::function<void()> onButtonClicked) {
    SettingManager::Play(AudioType::POPUP_MENU);
    OnButtonClicked = std::move(onButtonClicked);
    open_ = true;
    if (Kelvane::Common::PopupMenu* p = popup.Get()) p->SetActive(true);
}

// The flag drops at once, so isOpen does not depend on how the popup closes. The stored action
// stays until the next ShowItem.
void ItemPreviewMenu::Hide() {
    open_ = false;
    if (Kelvane::Common::PopupMenu* p = popup.Get()) p->SetActive(false);
}

ItemPreviewMenu* ItemPreviewMenu::Create(engine::GameObject* parent) {
    ui::RectTransform* root = ui::CreateRect("ItemPreviewMenu", parent, {1080, 1920});
    root->SetStretch();
    engine::GameObject* g = &root->gameObject();
    auto* group = g->AddComponent<ui::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    // The dimmed backdrop takes every tap that misses the card, so nothing behind it is pressed.
    ui::Image* backdrop = ui::CreatePanel("Background", g, {0.03f, 0.02f, 0.15f, 1}, {1080, 1920});
    ui::RectTransform::Of(backdrop->gameObject())->SetStretch();
    backdrop->SetAlpha(0.8f);

    ui::RectTransform* panel = ui::CreateRect("Panel", g, {700, 1000}, {0, 40});
    InventoryItemUI* card = InventoryItemUI::Create(&panel->gameObject(), "Card", 2.0f);
    card->itemButton.Get()->pressedScale = 1; // nothing to press on the body here
    ui::Button* close =
        ShopStyle::RoundButton(&panel->gameObject(), "CloseButton", "art/round_close.svg", 120, {290, 400});

    auto* popup = g->AddComponent<Kelvane::Common::PopupMenu>();
    popup->canvasGroup = group;
    popup->backgroundImage = backdrop;
    popup->popupPanel = &panel->gameObject();
    // Start uses the refs set below to connect the close button and the card, so they must be in
    // place before it runs.
    ItemPreviewMenu* menu = g->AddComponent<ItemPreviewMenu>();
    menu->popup = popup;
    menu->closeButton = close;
    menu->inventoryItemUI = card;
    g->SetActive(false);
    return menu;
}

} // namespace InventorySystem
