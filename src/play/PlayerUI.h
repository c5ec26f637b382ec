#pragma once
// The seat panel: avatar in its frame, team badge, the seat's dice, a circular turn timer, the
// auto-play icon and the emoji bubble. It is the one place a roll is started and reported: the
// match hands it the number it already chose, the panel waits for a tap (or a shake, or its turn
// timer), runs the dice animation and reports the number back. Computer seats roll by themselves.
#include "match/EmojiType.h"
#include "match/MatchTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Sprite.h"
#include "platform/input/EventHandlers.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace engine::ui

namespace EmojiSystem {
class EmojiAnimation;
class EmojiHolder;
} // namespace EmojiSystem

namespace Kelvane::GamePlay {

class Dice;
class ProfileSearch;

class PlayerUI : public engine::Component, public engine::input::IPointerDownHandler {
public:
    static constexpr float kInputScaleFrom = 0.8f;
    static constexpr float kInputScaleTo = 1.2f;
    static constexpr float kInputSeconds = 0.3f;
    static constexpr float kLandSeconds = 0.3f;
    static constexpr float kBotPauseMin = 0.5f, kBotPauseMax = 3.0f;
    static constexpr float kRollPitchMin = 0.6f, kRollPitchMax = 1.2f;

    PlayerPosition playerPosition = PlayerPosition::NONE;
    bool m_IsActive = false;
    bool inputActive = false;
    bool m_ActiveHackDice = false;
    bool m_AutoPlay = false;
    engine::ui::Text* playerGroupText = nullptr;
    engine::ui::Image* playerGroupImage = nullptr;
    engine::ui::CanvasGroup* m_CanvasGroup = nullptr;
    engine::Transform* m_Holder = nullptr; // the content (this object when not set)
    engine::Transform* m_DiceTransform = nullptr;
    engine::ui::Image* m_ProfileImage = nullptr;
    engine::ui::Image* frameImage = nullptr;
    engine::ui::Image* turnTimer = nullptr;
    engine::GameObject* botModeIcon = nullptr;
    engine::ui::Button* m_ProfileButton = nullptr;
    engine::ui::Button* m_ModifyButton = nullptr;
    Kelvane::GamePlay::Dice* dice = nullptr;
    int diceNumber = 0;
    int diceDuration = 0;
    std::function<void(int, bool)> onDiceNumberAction;
    bool isPositionMove = true;
    float holderScale = 1.0f;
    bool m_IsFlip = false;
    bool isFlip = false;
    EmojiSystem::EmojiHolder* emojiHolder = nullptr; // the emoji bubble (none: no emoji shown)
    ProfileSearch* profileSearch = nullptr;          // the avatar roulette of the opponent search
    engine::Event<PlayerPosition> OnProfileViewEvent;
    std::function<void(PlayerUI*)> OnPlayerModifyEvent;
    std::function<void()> OnStartRolling;
    bool isPlayerActive = false;
    bool isTurnTimerEnd = false;
    bool handActive = false;
    bool botActive = false;
    engine::tween::Tween turnTimerTweener;

    void SetActive(bool isActive);
    void SetInputActive(bool active) {
        // Each turn switches every panel off but one: one already off with nothing drawn (its dice
        // small and dimmed, no landing on its way) has nothing to change.
        if (active || !inputOff_) SwitchInput(active);
    }
    // The dice was set up again from outside: the next switch-off does its whole work.
    void DiceRestyled() { inputOff_ = false; }
    void GetDiceNumber(int duration, std::function<void(int, bool)> onDiceNumber, bool isInput, int number,
                       std::function<void()> onStartRolling, float turnDuration);
    void StartDiceRolling();
    void OnPointerDown(engine::input::PointerEventData& eventData) override;
    // A touch on the panel, as OnPointerDown does it.
    void Touch();
    void SetProfile(const engine::Sprite& sprite);
    void SetFrame(const engine::Sprite& sprite);
    void SetPlayerGroup(PlayerGroup playerGroup);
    void SetGroupColor(engine::Color color);
    void SetFlip(bool _isFlip);
    void ShowFlip() { SetFlip(m_IsFlip); }
    void SetDiceDuration(int duration) { diceDuration = duration; }
    void TurnTimerSetActive(bool active, float duration, std::function<void()> action);
    // With nothing drawn, the next roll reports that much later (a pause before it, folded in).
    void LeadNextRoll(float seconds) { lead_ = seconds > 0 ? seconds : 0.0f; }
    // With nothing drawn, the next roll that starts by itself reports its number at once, and
    // ReportLead() tells the report how much later the dice would have landed.
    void ReportNextRollAtOnce() { reportAtOnce_ = true; }
    float ReportLead() const { return reportLead_; }
    void BotActive(bool active);
    void ShowEmoji(const std::vector<EmojiSystem::EmojiType>& emojiTypes);
    // The template of that index in the bubble's holder (a negative index: any template).
    void ShowEmoji(int emojiIndex);
    // Pops the copy up in the bubble, keeps it two seconds and hides the bubble again; nothing for none.
    void EmojiAnimationPlay(EmojiSystem::EmojiAnimation* emojiAnimation);
    void ProfileSearching(bool active, float duration, std::function<void()> action);
    void SetActiveModifyMode(bool isActive, std::function<void(PlayerUI*)> onPlayerModifyAction);

    // The panel waits for a tap to roll.
    bool Waiting() const { return m_IsActive; }
    bool IsSearching() const { return searching_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SwitchInput(bool active);
    void StartRollingDice();
    void Rolling();
    void OnTurnTimerEnd();
    // Hands the number rolled to the action given with it (nothing without one).
    void ReportNumber();
    engine::Transform& Holder();
    // Stops a landing on its way (its tween, or the timed report when nothing is drawn).
    void CancelReport();

    bool searching_ = false;
    uint64_t reportCall_ = 0;
    bool inputOff_ = false; // switched off with nothing drawn, and not rolled since
    bool pauseDue_ = false; // the computer's pause before its roll is waiting
    float lead_ = 0;
    bool reportAtOnce_ = false;
    float reportLead_ = 0; // inside a report made at once: the seconds to the landing
    engine::tween::Tween diceTween_, searchTween_;
};

} // namespace Kelvane::GamePlay
