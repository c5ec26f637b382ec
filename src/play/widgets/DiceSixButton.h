#pragma once
// The get-a-six button of matches against the computer: the local player watches a rewarded
// advert and the next roll is a six.
//
// The match arms it at the start of each turn of the local seat and disarms it as soon as a roll
// starts:
//
//   DiceSixButton* six = DiceSixButton::Create(boardCanvas, {380, -820});
//   six->SetActive(playerType == PlayerType::COMPUTER && adsOfferIt);
//   six->GetDiceSixNumber([this](bool success) { if (success) DiceRolling(6, false); }); // turn starts
//   six->ButtonSetEnable(false);                                                        // a roll starts
//
// A press disables the button, logs "get_dice_six" and asks for the advert; when the advert is
// over the button is enabled again and the match hears whether it was watched. An answer that
// comes after a roll has started (the button was disabled meanwhile) is dropped: the roll is
// already on its way and a second one must not start.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace engine::ui

namespace Kelvane::GamePlay {

class DiceSixButton : public engine::Component {
public:
    // A rewarded advert for a placement, answering whether it was watched to the end. Unbound,
    // the request goes to the advert service (AdsSystem), and without one answers false at once.
    using RewardedAdRequest =
        std::function<void(const std::string& placement, std::function<void(bool)> onDone)>;
    static inline RewardedAdRequest ShowRewardedAd;
    static constexpr const char* kPlacement = "SixDiceRoll";
    static constexpr const char* kButtonEvent = "get_dice_six";

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> countText; // content; never written here
    engine::Ref<engine::ui::Image> background, iconImage, countImage;
    engine::Color activeColor = engine::Color::White();
    engine::Color deactivateColor = {0.55f, 0.57f, 0.66f, 1};
    std::function<void(bool)> OnDiceSixSuccessEvent;

    void SetActive(bool active);
    // Arms the button for this turn: stores onSuccess and enables it.
    void GetDiceSixNumber(std::function<void(bool)> onSuccess);
    // Enabled: active colours, the count badge shown, taps taken. Disabled: dimmed, no badge, no taps.
    void ButtonSetEnable(bool active);
    bool IsEnabled() const { return enabled_; }
    bool IsWaitingForAdvert() const { return waiting_; }

    // The standard round button with a six on it and the advert badge.
    static DiceSixButton* Create(engine::GameObject* parent, engine::Vec2 position);

protected:
    void Awake() override;

private:
    void Wire();
    void OnDiceSixButton();

    bool enabled_ = false;
    bool waiting_ = false;           // an advert request is out
    bool disarmedWhileAway_ = false; // a roll started while it was out
};

} // namespace Kelvane::GamePlay
