#pragma once
// The spin wheel screen of the lobby: one free spin whenever the cooldown has run out, otherwise a
// spin for a rewarded advert. The prize flies from its piece to the balance, and every spin starts
// the cooldown again.
//
//   SpringWheelManager* wheel = SpringWheelManager::Create(lobbyCanvas);  // built hidden
//   SpringWheelManager::Open();     // or wire a button as springWheelLobbyButton before it starts
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "rewards/CountdownTimer.h"
#include "rewards/SpringWheelSystem.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Text;
} // namespace engine::ui

namespace Kelvane {

class SpringWheelManager : public engine::Service<SpringWheelManager> {
public:
    static constexpr const char* kSpringWheelCountKey = "spring_wheel_count";

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<SpringWheelSystem> wheelSystem;
    engine::Ref<CountdownTimer> countdownTimer;
    engine::Ref<engine::ui::Button> springWheelLobbyButton;
    engine::Ref<engine::ui::Button> springStartButton;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Text> timerText;
    engine::Ref<engine::GameObject> timerCaption; // "Next free spin", shown while the cooldown runs
    engine::Ref<engine::ui::CanvasGroup> springStartFree;
    engine::Ref<engine::ui::CanvasGroup> springStartAds;
    engine::Ref<engine::GameObject> glow; // pulses while the screen is shown
    bool isFreeSpring = false;
    bool isShow = false;

    void Show();
    void Hide();
    void OnSpringStart();
    void ForceSpringStart();
    void OnSpinEndEvent(const WheelPieceInfo& piece);
    void OnCountdownComplete();
    void UpdateSpringStartButton();
    void SpringStartButtonSetActive(bool on);
    static int SpringWheelCount();
    static void SetSpringWheelCount(int count);

    // Shows the current wheel screen (nothing when there is none).
    static void Open();
    // The screen under `parent`, hidden, with the piece table and cooldown of the content folder.
    static SpringWheelManager* Create(engine::GameObject* parent);
    static SpringWheelManager* Create(engine::GameObject* parent, WheelPieceData pieces,
                                      engine::Vec3 cooldown);

protected:
    void Start() override;

private:
    bool started_ = false;
};

} // namespace Kelvane
