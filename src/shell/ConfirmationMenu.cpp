/*
 * Shows and hides one dialog behind static calls. ShowMessage and HideMessage run a replaceable
 * pair of functions; Awake installs a pair that forwards to the current Instance, and OnDestroy
 * empties it again. DoShow announces the dialog, fills the panel, starts the pop-in tweens and
 * wires the buttons. DoHide switches the panel off and raises OnMenuShowEvent(false) only when a
 * DoShow came before it.
 */
#include "shell/ConfirmationMenu.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "shell/ConfirmationMessagePanel.h"
#include "shell/SettingManager.h"

#include <utility>

namespace Kelvane::Common {

namespace tw = engine::tween;

ConfirmationMenu* ConfirmationMenu::Instance = nullptr;
engine::Event<bool> ConfirmationMenu::OnMenuShowEvent;
bool ConfirmationMenu::isSixDiceActive = false;

namespace {
ConfirmationMenu::Backend& Current() {
    // Built on first use, so a backend can be set even while other static objects are still being
    // initialised.
    static ConfirmationMenu::Backend backend;
    return backend;
}
} // namespace

void ConfirmationMenu::ShowMessage(const std::string& title, const std::string& message, Action onSuccess,
                                   Action onCancel, const std::string& successButton,
                                   const std::string& cancelButton) {
    // Calls a copy, so a backend replaced during the call doesn't destroy the function that is
    // running.
    if (auto show = Current().showMessage)
        show(title, message, std::move(onSuccess), std::move(onCancel), successButton, cancelButton);
}

void ConfirmationMenu::HideMessage() {
    if (auto hide = Current().hideMessage) hide();
}

void ConfirmationMenu::SetBackend(Backend backend) {
    Current() = std::move(backend);
}

bool ConfirmationMenu::HasBackend() {
    return bool(Current().showMessage);
}

void ConfirmationMenu::Awake() {
    Instance = this;
    SetCanvasShown(false);
    if (ConfirmationMessagePanel* p = messagePanel.Get())
        if (engine::ui::CanvasGroup* g = p->canvasGroup.Get()) g->gameObject().SetActive(false);
    SetBackend({[](const std::string& title, const std::string& message, Action onSuccess, Action onCancel,
                   const std::string& successButton, const std::string& cancelButton) {
                    // The lambdas capture nothing and look Instance up at each call, so they hold
                    // no pointer to a dialog that may be gone.
                    if (Instance)
                        Instance->DoShow(title, message, std::move(onSuccess), std::move(onCancel),
                                         successButton, cancelButton);
                },
                [] {
                    if (Instance) Instance->DoHide();
                }});
}

void ConfirmationMenu::OnDestroy() {
    // A newer dialog's Awake may have taken Instance over; the older one must then leave both
    // Instance and the newer backend alone.
    if (Instance != this) return;
    Instance = nullptr;
    SetBackend({});
}

void ConfirmationMenu::SetCanvasShown(bool shown) {
    if (engine::ui::CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = shown ? 1.0f : 0.0f;
        g->interactable = shown;
        g->blocksRaycasts = shown;
    }
}

void ConfirmationMenu::HideDiceSix() {
    isSixDiceActive = false;
    if (Instance) Instance->SetCanvasShown(false);
}

void ConfirmationMenu::DoShow(const std::string& title, const std::string& message, Action onSuccess,
                              Action onCancel, const std::string& successButton,
                              const std::string& cancelButton) {
    // Must come before SetCanvasShown(true), because it hides the canvas. It also clears the flag,
    // so a later Hide on this message takes the HideMessage path.
    HideDiceSix();
    OnMenuShowEvent.Invoke(true);
    SettingManager::Play(AudioType::POPUP_MENU, 1);
    SetCanvasShown(true);
    shown_ = true;
    if (engine::ui::Image* bg = backgroundImage.Get()) {
        tw::Kill(bg);
        bg->SetAlpha(0);
        tw::Fade(*bg, 0.8f, 0.2f);
    }
    ConfirmationMessagePanel* panel = messagePanel.Get();
    if (!panel) return;
    if (engine::GameObject* pop = panel->messagePopupPanel.Get()) {
        tw::Kill(pop->transform());
        // Starts from nothing each time, so a request that replaces a showing one pops in again;
        // OutBack overshoots full size briefly before settling.
        pop->transform().SetLocalScale({0, 0, 1});
        tw::Scale(pop->transform(), 1.0f, 0.2f).SetEase(tw::Ease::OutBack);
    }
    if (engine::ui::CanvasGroup* g = panel->canvasGroup.Get()) {
        g->gameObject().SetActive(true);
        g->alpha = 1;
    }
    if (engine::ui::Text* t = panel->titleText.Get()) t->SetText(title);
    if (engine::ui::Text* t = panel->messageText.Get()) t->SetText(message);
    if (engine::ui::Text* t = panel->successButtonText.Get())
        t->SetText(successButton.empty() ? "YES" : successButton);
    if (engine::ui::Text* t = panel->cancelButtonText.Get())
        t->SetText(cancelButton.empty() ? "NO" : cancelButton);

    // Leaves a button with one listener at most: without the removal, a replaced request's action
    // would run as well. SetActive also brings back a button that an earlier request without that
    // action had hidden.
    auto wire = [](engine::ui::Button* button, Action action) {
        if (!button) return;
        button->onClick.RemoveAllListeners();
        button->gameObject().SetActive(bool(action));
        if (!action) return;
        button->onClick.AddListener([action] {
            SettingManager::Play(AudioType::BUTTON_CLICK);
            action();
        });
    };
    wire(panel->successButton.Get(), std::move(onSuccess));
    wire(panel->cancelButton.Get(), std::move(onCancel));
}

void ConfirmationMenu::DoHide() {
    SetCanvasShown(false);
    if (ConfirmationMessagePanel* p = messagePanel.Get())
        if (engine::ui::CanvasGroup* g = p->canvasGroup.Get()) g->gameObject().SetActive(false);
    // Cleared before the event goes out, so a listener that calls HideMessage again doesn't raise
    // it twice.
    bool was = shown_;
    shown_ = false;
    if (was) OnMenuShowEvent.Invoke(false);
}

void ConfirmationMenu::Hide() {
    if (isSixDiceActive)
        HideDiceSix();
    else
        HideMessage();
}

} // namespace Kelvane::Common
