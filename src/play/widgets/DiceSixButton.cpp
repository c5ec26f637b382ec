/*
 * Turns a press into one rewarded advert request and hands the answer to the callback stored for
 * the turn. GetDiceSixNumber arms the button, OnDiceSixButton sends the request, and its done
 * callback closes it. ButtonSetEnable is also how a roll is noticed while a request is out, so a
 * roll must call it even when the button already looks disabled.
 */
#include "play/widgets/DiceSixButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "shell/AdsSystem.h"
#include "shell/AnalyticsManager.h"

namespace Kelvane::GamePlay {

namespace ui = engine::ui;

void DiceSixButton::Awake() {
    Wire();
}

void DiceSixButton::Wire() {
    if (ui::CanvasGroup* g = canvasGroup.Get()) g->alpha = 1;
    if (ui::Button* b = button.Get()) {
        // Wire can run twice, from Awake and again from Create; clearing first keeps one press
        // from reaching OnDiceSixButton twice.
        b->onClick.RemoveAllListeners();
        engine::Ref<DiceSixButton> self(this);
        b->onClick.AddListener([self] {
            if (DiceSixButton* s = self.Get()) s->OnDiceSixButton();
        });
    }
    ButtonSetEnable(enabled_);
}

void DiceSixButton::SetActive(bool active) {
    gameObject().SetActive(active);
}

void DiceSixButton::GetDiceSixNumber(std::function<void(bool)> onSuccess) {
    OnDiceSixSuccessEvent = std::move(onSuccess);
    ButtonSetEnable(true);
}

void DiceSixButton::ButtonSetEnable(bool active) {
    // A disable during the wait marks the coming answer as too late; arming the button again
    // clears the mark.
    if (!active && waiting_) disarmedWhileAway_ = true;
    if (active) disarmedWhileAway_ = false;
    enabled_ = active;
    const engine::Color c = active ? activeColor : deactivateColor;
    if (ui::Image* i = background.Get()) i->SetColor(c);
    if (ui::Image* i = iconImage.Get()) i->SetColor(c);
    if (ui::Image* i = countImage.Get()) i->gameObject().SetActive(active);
    if (ui::Button* b = button.Get()) b->SetInteractable(active);
}

void DiceSixButton::OnDiceSixButton() {
    if (!enabled_ || waiting_) return;
    ButtonSetEnable(false);
    Analytics::AnalyticsManager::ButtonLogEvent(kButtonEvent);
    // Must be set before the request goes out: with no advert source done(false) runs inside this
    // call, and with waiting_ still false it would return early and leave the button disabled and
    // waiting.
    waiting_ = true;
    disarmedWhileAway_ = false;
    engine::Ref<DiceSixButton> self(this);
    auto done = [self](bool success) {
        DiceSixButton* s = self.Get();
        if (!s || !s->waiting_) return; // the board is gone, or a second answer
        // Cleared before the callback runs, because a roll started there disables the button and
        // must not count as a disable during the wait. The button is enabled before the callback
        // for the same reason: the roll's disable has to come last.
        s->waiting_ = false;
        if (s->disarmedWhileAway_) {
            engine::Log::Info("get a six: the advert ended after the roll had started; no six is given");
            s->disarmedWhileAway_ = false;
            return;
        }
        s->ButtonSetEnable(true);
        if (s->OnDiceSixSuccessEvent) s->OnDiceSixSuccessEvent(success);
    };
    if (ShowRewardedAd)
        ShowRewardedAd(kPlacement, done);
    else if (Ads::AdsSystem* ads = Ads::AdsSystem::Instance)
        ads->ShowRewardedAd(Ads::AdPlacementType::SixDiceRoll, done);
    else
        done(false);
}

DiceSixButton* DiceSixButton::Create(engine::GameObject* parent, engine::Vec2 position) {
    ui::RectTransform* root = ui::CreateRect("DiceSixButton", parent, {170, 170}, position);
    engine::GameObject* g = &root->gameObject();
    auto* group = g->AddComponent<ui::CanvasGroup>();
    ui::Button* b = ui::CreateButton("Button", g, "art/button_round_green.svg", "", {160, 160});
    ui::Image* bg = b->gameObject().GetComponent<ui::Image>();
    ui::Image* icon = ui::CreateImage("Icon", &b->gameObject(), "art/dice_6.svg", {92, 92}, {0, 6});
    icon->raycastTarget = false;
    ui::Image* badge = ui::CreateImage("Count", &b->gameObject(), "art/icon_ad.svg", {64, 64}, {56, 56});
    badge->raycastTarget = false;
    ui::Text* count =
        ui::CreateText("CountText", &badge->gameObject(), "", 30, engine::Color::White(), {64, 40});
    count->SetBold(true);
    auto* six = g->AddComponent<DiceSixButton>();
    six->canvasGroup = group;
    six->button = b;
    six->background = bg;
    six->iconImage = icon;
    six->countImage = badge;
    six->countText = count;
    // Awake may already have run inside AddComponent with the references still empty, so the
    // listener and the disabled look are applied here.
    six->Wire();
    return six;
}

} // namespace Kelvane::GamePlay
