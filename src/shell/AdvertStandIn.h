#pragma once
// The advert network of the desktop build: full-screen panels of our own that behave like adverts
// from the caller's side. An interstitial counts down and can be closed once the count ends; a
// rewarded advert counts down to its reward, and closing it early earns nothing.
//
// Behaviour (the --ads start option): None (no advert is ever available), Always (every request
// plays), Flaky (every other request fails to load, and the ones that play stall once and load
// again first), so every path of the callers can be reached by hand.
//
// Every request ends in exactly one completion. The panel reports what it is doing through
// OnStatus: START when it shows, RESTART when it loads again, COMPLETE when watched to the end,
// FAIL when nothing could be shown or it was closed early.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "shell/GameplayStatus.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace engine::ui

namespace Ads {

enum class AdBehaviour { None, Always, Flaky };
std::optional<AdBehaviour> ParseAdBehaviour(std::string_view name);

class AdvertStandIn final : public engine::Component {
public:
    using Completion = std::function<void(bool success)>;
    enum class Kind { Interstitial, Rewarded };

    static constexpr float kInterstitialSeconds = 3;
    static constexpr float kRewardedSeconds = 5;
    static constexpr float kReloadSeconds = 1;
    static constexpr const char* kNotAvailableText = "Advert not available, try again later";

    AdBehaviour behaviour = AdBehaviour::Always;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> countdownText;
    engine::Ref<engine::ui::Text> statusText;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Image> progressBar;
    engine::Ref<engine::GameObject> bannerSlot;

    engine::Event<Analytics::GameplayStatus> OnStatus;

    void ShowInterstitial(Completion completion);
    // With showErrorMessage, a failure says so in a toast.
    void ShowRewarded(bool showErrorMessage, Completion completion);
    void ShowBanner();

    bool IsShowing() const { return bool(completion_); }
    // Seconds left on the count (0 when it has ended or nothing shows).
    float SecondsLeft() const { return showing_ && !loading_ ? std::max(0.0f, left_) : 0.0f; }
    bool CanClose() const;
    // The close button's click.
    void Close();
    int Requests() const { return requests_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Begin(Kind kind, bool showErrorMessage, Completion completion);
    void BeginPlaying();
    void Finish(bool success);
    void Refresh();
    void SetPanelShown(bool shown);

    Completion completion_;
    Kind kind_ = Kind::Interstitial;
    bool showing_ = false;
    bool loading_ = false;
    float left_ = 0;
    float length_ = 0;
    int requests_ = 0;
};

} // namespace Ads
