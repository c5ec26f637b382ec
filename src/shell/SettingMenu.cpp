/*
 * Runs the settings popup. The static Show finds the live instance, refreshes the switches, fits
 * the panel's height and turns the canvas on before handing over to PopupMenu; Hide hands over
 * first and turns the canvas off in the callback it passes along. Switch changes travel the other
 * way, through OnToggleButtonValueChanged into SettingManager. The shown_ flag keeps Hide and the
 * back key quiet while the popup is closed.
 */
#include "shell/SettingMenu.h"

#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/SettingManager.h"
#include "shell/ToggleButton.h"

namespace Kelvane::Common {

SettingMenu* SettingMenu::Instance = nullptr;
engine::Event<bool> SettingMenu::OnMenuShowEvent;

void SettingMenu::Awake() {
    Instance = this;
}

void SettingMenu::OnDestroy() {
    // If a newer menu has already taken the slot, destroying the old one must leave it registered.
    if (Instance == this) Instance = nullptr;
}

void SettingMenu::Start() {
    if (engine::ui::Button* b = closeButton.Get()) b->onClick.AddListener([this] { Hide(); });
    for (auto& ref : toggleButtons)
        if (ToggleButton* t = ref.Get())
            t->OnValueChanged.Subscribe(
                this, [this](SettingType type, bool on) { OnToggleButtonValueChanged(type, on); });
    // The back key closes the popup while it is open.
    engine::input::Input::OnBack.Subscribe(this, [this] {
        if (shown_) Hide();
    });
    MakeHidden();
    if (engine::ui::Canvas* c = canvas.Get()) c->gameObject().SetActive(false);
    SettingMenuUpdate();
}

void SettingMenu::OnToggleButtonValueChanged(SettingType settingType, bool isOn) {
    SettingManager::UpdateSettingData(settingType, isOn);
}

void SettingMenu::SettingMenuUpdate() {
    if (SettingManager* manager = SettingManager::Instance) {
        // Settings and switches are matched by type, so a switch without a matching entry keeps
        // its present state.
        for (SettingData& d : manager->settingDatas)
            for (auto& ref : toggleButtons)
                if (ToggleButton* t = ref.Get(); t && t->settingType == d.settingType) t->Init(d.IsOn());
    }
    if (engine::ui::Text* v = versionText.Get()) v->SetText("v " + engine::Device::ApplicationVersion());
}

void SettingMenu::Show(bool isGameplay) {
    SettingMenu* menu = Instance;
    if (!menu) return;
    OnMenuShowEvent.Invoke(true);
    SettingManager::Play(AudioType::POPUP_MENU);
    menu->SettingMenuUpdate();
    if (engine::GameObject* g = menu->gameplayButtonHolder.Get()) g->SetActive(isGameplay);
    // With BuildSettingMenu's values this picks 1560 in a match and 880 elsewhere; the width stays
    // as it was.
    float height = isGameplay ? menu->gameplayHeight : menu->lobbyHeight;
    if (engine::GameObject* p = menu->popupPanel.Get())
        if (auto* rect = engine::ui::RectTransform::Of(*p); rect && height > 0)
            rect->SetSizeDelta({rect->sizeDelta().x, height});
    if (engine::ui::Canvas* c = menu->canvas.Get()) c->gameObject().SetActive(true);
    menu->shown_ = true;
    menu->PopupMenu::Show();
}

void SettingMenu::Hide() {
    if (!shown_) return;
    // Cleared first, so a second close request returns above without another click sound or event.
    shown_ = false;
    SettingManager::Play(AudioType::BUTTON_CLICK);
    // The callback holds its own reference to the canvas and checks it when it runs, so it does
    // not need this menu.
    engine::Ref<engine::ui::Canvas> c = canvas;
    PopupMenu::Hide([c] {
        if (engine::ui::Canvas* cv = c.Get()) cv->gameObject().SetActive(false);
    });
    OnMenuShowEvent.Invoke(false);
}

} // namespace Kelvane::Common
