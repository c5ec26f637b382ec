/*
 * Plays one simulated advert at a time as a small state machine driven by Update. Begin either
 * refuses a request at once or stores its completion and shows the panel; Update runs left_ down,
 * through a reload stage first if there is one, and Close leads to Finish, which hides the panel
 * and answers the caller. A set completion_ marks the panel as busy, while showing_, loading_ and
 * left_ decide what Refresh draws and when Close is accepted.
 */
#include "shell/AdvertStandIn.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ToastMessage.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

namespace Ads {

using Analytics::GameplayStatus;

// The match is case-sensitive; an unknown word gives nullopt, which stays distinct from the valid
// "none".
std::optional<AdBehaviour> ParseAdBehaviour(std::string_view name) {
    if (name == "none") return AdBehaviour::None;
    if (name == "always") return AdBehaviour::Always;
    if (name == "flaky") return AdBehaviour::Flaky;
    return std::nullopt;
}

void AdvertStandIn::Awake() {
    SetPanelShown(false);
    if (engine::GameObject* b = bannerSlot.Get()) b->SetActive(false);
    if (engine::ui::Button* b = closeButton.Get()) b->onClick.AddListener([this] { Close(); });
}

void AdvertStandIn::OnDestroy() {
    // A request never goes unanswered, also when the panel goes away in the middle of it.
    if (completion_) Finish(false);
}

void AdvertStandIn::SetPanelShown(bool shown) {
    if (engine::ui::CanvasGroup* g = canvasGroup.Get()) {
        g->gameObject().SetActive(shown);
        g->alpha = shown ? 1.0f : 0.0f;
        g->interactable = shown;
        g->blocksRaycasts = shown;
    }
}

void AdvertStandIn::ShowInterstitial(Completion completion) {
    Begin(Kind::Interstitial, false, std::move(completion));
}

void AdvertStandIn::ShowRewarded(bool showErrorMessage, Completion completion) {
    Begin(Kind::Rewarded, showErrorMessage, std::move(completion));
}

void AdvertStandIn::ShowBanner() {
    if (behaviour == AdBehaviour::None) return;
    if (engine::GameObject* b = bannerSlot.Get()) b->SetActive(true);
}

void AdvertStandIn::Begin(Kind kind, bool showErrorMessage, Completion completion) {
    // Counted before any refusal, so requests turned away while an advert shows also move Flaky's
    // alternation: request 1 fails, 2 plays, 3 fails.
    ++requests_;
    if (completion_) {
        // One advert at a time: a request while one shows is refused at once.
        engine::Log::Debug("advert: a request while another shows is refused");
        if (completion) completion(false);
        return;
    }
    bool available =
        behaviour == AdBehaviour::Always || (behaviour == AdBehaviour::Flaky && requests_ % 2 == 0);
    if (!available) {
        engine::Log::Debug("advert: none available");
        OnStatus.Invoke(GameplayStatus::FAIL);
        if (showErrorMessage)
            Kelvane::Common::ToastMessage::Show(kNotAvailableText, Kelvane::Common::ToastMessage::kYellow, 2);
        if (completion) completion(false);
        return;
    }
    kind_ = kind;
    // An empty completion is replaced by one that does nothing, because completion_ must be set
    // for the panel to count as busy.
    completion_ = completion ? std::move(completion) : [](bool) {};
    showing_ = true;
    length_ = kind == Kind::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
    left_ = length_;
    SetPanelShown(true);
    if (engine::ui::Text* t = titleText.Get())
        t->SetText(kind == Kind::Rewarded ? "Watch to earn your reward" : "Advert");
    // left_ counts the reload second first; when it runs out Update calls BeginPlaying, so START
    // follows RESTART and the full length is still to be watched.
    if (behaviour == AdBehaviour::Flaky) {
        loading_ = true;
        left_ = kReloadSeconds;
        OnStatus.Invoke(GameplayStatus::RESTART);
    } else {
        BeginPlaying();
    }
    Refresh();
}

void AdvertStandIn::BeginPlaying() {
    loading_ = false;
    left_ = length_;
    OnStatus.Invoke(GameplayStatus::START);
}

bool AdvertStandIn::CanClose() const {
    if (!showing_) return false;
    // An interstitial may only be closed when its count has ended; a rewarded one at any time, for
    // nothing before the end.
    return kind_ == Kind::Rewarded || (!loading_ && left_ <= 0);
}

void AdvertStandIn::Close() {
    if (!CanClose()) return;
    // For an interstitial this is true whenever CanClose has let it through; only a rewarded
    // advert can be closed with false.
    bool earned = !loading_ && left_ <= 0;
    if (!earned) engine::Log::Debug("advert: closed before the end, no reward");
    Finish(earned);
}

void AdvertStandIn::Finish(bool success) {
    showing_ = false;
    loading_ = false;
    SetPanelShown(false);
    OnStatus.Invoke(success ? GameplayStatus::COMPLETE : GameplayStatus::FAIL);
    // Taken out and cleared before the call, so the completion may itself request the next advert
    // without being refused as busy. The explicit nullptr is needed because a moved-from
    // std::function is not guaranteed to be empty.
    Completion done = std::move(completion_);
    completion_ = nullptr;
    if (done) done(success);
}

void AdvertStandIn::Update() {
    if (!showing_) return;
    if (left_ > 0) {
        left_ -= engine::Time::unscaledDeltaTime();
        if (loading_ && left_ <= 0) BeginPlaying();
    }
    Refresh();
}

void AdvertStandIn::Refresh() {
    bool done = !loading_ && left_ <= 0;
    // Seconds are rounded up, so 2.3 left shows 3; the small subtraction keeps a remainder such as
    // 2.00005 from showing 3 instead of 2.
    if (engine::ui::Text* t = countdownText.Get()) {
        if (loading_)
            t->SetText("");
        else if (done)
            t->SetText(kind_ == Kind::Rewarded ? "Reward earned!" : "");
        else
            t->SetText(fmt::format("{}", int(std::ceil(left_ - 1e-4f))));
    }
    if (engine::ui::Text* t = statusText.Get()) {
        if (loading_)
            t->SetText("Loading again...");
        else if (done)
            t->SetText(kind_ == Kind::Rewarded ? "Close to collect" : "You can close the advert now");
        else
            t->SetText(kind_ == Kind::Rewarded ? "Closing now earns nothing" : "Closes in a moment");
    }
    // With a length of 5 and 2 seconds left the bar stands at 1 - 2/5 = 0.6. The last frame can
    // take left_ below zero, and the clamp then holds the bar at 1.
    if (engine::ui::Image* bar = progressBar.Get())
        bar->SetFillAmount(loading_ || length_ <= 0 ? 0.0f : 1.0f - std::max(0.0f, left_) / length_);
    if (engine::ui::Button* b = closeButton.Get()) b->gameObject().SetActive(CanClose());
}

} // namespace Ads
