/*
 * Shows an offer over the canvas and reports which of its two buttons was tapped. Create builds
 * the object tree once and leaves it hidden; Show and Hide then switch it through the canvas
 * group, so the object itself stays active. Show also restarts the wheel, grows the panel and
 * wires the buttons to the new callback, while Hide stops the wheel. A tap does not close
 * anything, so the callback has to lead to Hide.
 */
#include "play/widgets/DiceSixPopupPanel.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "play/widgets/RotationLoop.h"
#include "shell/SettingManager.h"

namespace Kelvane::GamePlay {

namespace ui = engine::ui;
namespace tween = engine::tween;
using engine::Color;

void DiceSixPopupPanel::Show(std::function<void(bool)> onAdShowSuccess) {
    if (RotationLoop* spin = wheelRotationLoop.Get()) spin->StartRotation();
    if (ui::Image* panel = popupPanel.Get()) {
        // A grow still running from an earlier Show would fight the new one over the scale. The
        // panel then goes from 0 to 1 in kGrowSeconds, and OutBack carries it slightly past full
        // size before it settles.
        tween::Kill(panel->transform());
        panel->transform().SetLocalScale(0.0f);
        tween::Scale(panel->transform(), 1.0f, kGrowSeconds).SetEase(tween::Ease::OutBack);
    }
    if (ui::CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = 1;
        g->interactable = true;
        g->blocksRaycasts = true;
    }
    // Both listeners share one function object, so state held inside the callback is common to the
    // watch and close buttons.
    auto choice = std::make_shared<std::function<void(bool)>>(std::move(onAdShowSuccess));
    auto wire = [choice](ui::Button* b, bool watch) {
        if (!b) return;
        // Each Show replaces the listeners of the one before; otherwise a tap would also report to
        // the earlier callers.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([choice, watch] {
            Common::SettingManager::Play(Common::AudioType::BUTTON_CLICK);
            // With an empty callback a tap still clicks but reports nothing.
            if (*choice) (*choice)(watch);
        });
    };
    wire(watchAdButton.Get(), true);
    wire(closeButton.Get(), false);
}

void DiceSixPopupPanel::Hide() {
    if (ui::CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = 0;
        // Zero alpha only makes the popup invisible; interaction and raycasts go off too, so that
        // it does not take taps meant for the board below.
        g->interactable = false;
        g->blocksRaycasts = false;
    }
    if (RotationLoop* spin = wheelRotationLoop.Get()) spin->StopRotation();
}

DiceSixPopupPanel* DiceSixPopupPanel::Create(engine::GameObject* parent) {
    ui::RectTransform* root =
        ui::CreateRect("DiceSixPopupPanel", parent, {ui::kCanvasWidth, ui::kCanvasHeight});
    root->SetStretch();
    engine::GameObject* g = &root->gameObject();
    auto* group = g->AddComponent<ui::CanvasGroup>();
    ui::Image* dim =
        ui::CreatePanel("Dim", g, {0.05f, 0.03f, 0.22f, 0.7f}, {ui::kCanvasWidth, ui::kCanvasHeight});
    dim->rectTransform().SetStretch();

    ui::Image* panel = ui::CreateImage("Panel", g, "art/popup_panel.svg", {760, 928}, {0, -20});
    // Everything but the dim hangs under the panel, so scaling the panel in Show grows the content
    // as one piece while the dim covers the canvas at once.
    engine::GameObject* p = &panel->gameObject();
    ui::Image* header = ui::CreateImage("Header", p, "art/popup_header.svg", {760, 152}, {0, 440});
    header->raycastTarget = false;
    ui::Text* title =
        ui::CreateText("Title", &header->gameObject(), "ROLL A SIX!", 62, Color::White(), {560, 90}, {0, 14});
    title->SetBold(true);
    title->SetEffect(ui::Text::Effect::Outline, Color::Hex(0x9C430A), 5);

    ui::Image* wheel = ui::CreateImage("Wheel", p, "art/results_rays.svg", {520, 520}, {0, 110});
    wheel->raycastTarget = false;
    // The loop sits on the wheel alone, and the six is its sibling rather than its child, so the
    // six stays upright. With the default 360 degrees per loop, 6 seconds give 60 degrees a
    // second.
    auto* spin = wheel->gameObject().AddComponent<RotationLoop>();
    spin->target = &wheel->transform();
    spin->duration = 6;
    ui::Image* six = ui::CreateImage("Six", p, "art/dice_6.svg", {230, 230}, {0, 110});
    six->raycastTarget = false;
    ui::Text* body = ui::CreateText("Message", p, "Watch a short video and\nyour next roll is a six!", 42,
                                    Color::Hex(0x2B2D5B), {640, 130}, {0, -210});
    body->SetBold(true);
    ui::Button* watch =
        ui::CreateButton("WatchButton", p, "art/button_primary.svg", "WATCH", {440, 132}, {0, -350}, 52);
    if (engine::GameObject* l = watch->gameObject().FindChild("Label"))
        if (auto* t = l->GetComponent<ui::Text>()) {
            t->SetBold(true);
            t->SetEffect(ui::Text::Effect::Outline, Color::Hex(0x1B5E14), 4);
            // Moved right to make room for the advert icon, which is 70 wide at -130 and so spans
            // -165 to -95.
            l->transform().SetLocalPosition({30, 4, 0});
        }
    ui::Image* ad = ui::CreateImage("AdIcon", &watch->gameObject(), "art/icon_ad.svg", {70, 70}, {-130, 4});
    ad->raycastTarget = false;
    ui::Button* close = ui::CreateButton("CloseButton", p, "art/round_close.svg", "", {110, 110}, {335, 355});

    auto* popup = g->AddComponent<DiceSixPopupPanel>();
    popup->wheelRotationLoop = spin;
    popup->canvasGroup = group;
    popup->popupPanel = panel;
    popup->watchAdButton = watch;
    popup->closeButton = close;
    // Comes after the references are set, because Hide works through them and would otherwise
    // leave the popup visible.
    popup->Hide();
    return popup;
}

} // namespace Kelvane::GamePlay
