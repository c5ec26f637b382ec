/*
 * Takes one seat's panel through a turn: input on, a roll asked for, the roll itself and the
 * report of its number. GetDiceNumber stores the number and both callbacks, then StartRollingDice
 * either rolls at once or waits for a touch; both ways lead to Rolling, which ends in
 * ReportNumber. When the turn timer runs out, the seat switches to bot play and goes on without
 * the player. With nothing drawn the same path skips the animation and reports through one
 * scheduled call, or at once if asked to.
 */
#include "play/PlayerUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "play/Dice.h"
#include "play/Dice3D.h"
#include "play/KillTween.h"
#include "play/emoji/EmojiHolder.h"
#include "play/widgets/ProfileSearch.h"
#include "shell/SettingManager.h"
#include <fmt/format.h>

namespace Kelvane::GamePlay {

namespace tw = engine::tween;
using Common::AudioType;
using Common::SettingManager;

engine::Transform& PlayerUI::Holder() {
    return m_Holder ? *m_Holder : transform();
}

void PlayerUI::Awake() {
    if (m_CanvasGroup) {
        m_CanvasGroup->alpha = 1;
        m_CanvasGroup->interactable = true;
        m_CanvasGroup->blocksRaycasts = true;
    }
    gameObject().SetName(fmt::format("PlayerUI ( {})", ToString(playerPosition)));
    if (m_ProfileButton)
        m_ProfileButton->onClick.AddListener([this] { OnProfileViewEvent.Invoke(playerPosition); });
    if (m_ModifyButton)
        m_ModifyButton->onClick.AddListener([this] {
            // The callback is looked up at the press, so this one listener serves whichever
            // callback SetActiveModifyMode stored last.
            if (OnPlayerModifyEvent) OnPlayerModifyEvent(this);
        });
}

void PlayerUI::Start() {
    if (dice) dice->OnStart();
}

// The callbacks of these tweens hold this panel, so they must not run once it is gone.
void PlayerUI::OnDestroy() {
    KillTween(turnTimerTweener);
    KillTween(diceTween_);
    KillTween(searchTween_);
}

void PlayerUI::SetActive(bool isActive) {
    isPlayerActive = isActive;
    Holder().gameObject().SetActive(isActive);
    if (m_ModifyButton) m_ModifyButton->gameObject().SetActive(false);
}

// A waiting report is either a tween (drawn) or a scheduled call (nothing drawn), and an id of 0
// means that no call is waiting.
void PlayerUI::CancelReport() {
    KillTween(diceTween_);
    if (!reportCall_) return;
    if (engine::World* w = engine::World::Current()) w->scheduler().Cancel(reportCall_);
    reportCall_ = 0;
}

void PlayerUI::SwitchInput(bool active) {
    // When nothing is drawn, the dice takes its new size at once.
    const bool drawn = !engine::World::NothingDrawn();
    // This also drops a report that is still waiting, so input must not be switched between a roll
    // and its report if the number is needed.
    CancelReport();
    inputOff_ = !active && !drawn;
    if (active) {
        // (with nothing drawn and no idle face, the idle dice has nothing to show)
        if (dice && (drawn || dice->idleRenderer)) dice->Idle();
        if (m_DiceTransform) {
            m_DiceTransform->SetLocalScale(drawn ? kInputScaleFrom : kInputScaleTo);
            if (drawn)
                diceTween_ =
                    tw::Scale(*m_DiceTransform, kInputScaleTo, kInputSeconds).SetEase(tw::Ease::OutBack);
        }
        if (dice) {
            dice->DiceShow(true);
            if (m_ActiveHackDice) dice->HackActive(true);
        }
        return;
    }
    if (m_DiceTransform) {
        if (drawn)
            diceTween_ = tw::Scale(*m_DiceTransform, kInputScaleFrom, kInputSeconds);
        else
            m_DiceTransform->SetLocalScale(kInputScaleFrom);
    }
    if (dice) {
        dice->DiceShow(false);
        dice->HackActive(false);
    }
}

void PlayerUI::GetDiceNumber(int duration, std::function<void(int, bool)> onDiceNumber, bool isInput,
                             int number, std::function<void()> onStartRolling, float turnDuration) {
    diceDuration = duration;
    // (swapped in: the last roll's actions leave with the arguments)
    onDiceNumberAction.swap(onDiceNumber);
    OnStartRolling.swap(onStartRolling);
    if (turnTimer) turnTimer->SetFillAmount(0);
    inputActive = isInput;
    // A number of zero or less leaves the choice to the panel; a positive one is taken as it is.
    if (number <= 0) number = engine::Random::Range(1, 7);
    diceNumber = number;
    // Without a positive duration there is neither a timer nor a bot pause, and the roll goes
    // straight on.
    if (turnDuration > 0) {
        TurnTimerSetActive(true, turnDuration, [this] { OnTurnTimerEnd(); });
        if (!inputActive) {
            pauseDue_ = true;
            Invoke(
                [this] {
                    // Cleared before the roll, so that Rolling does not try to cancel the call
                    // that is running now.
                    pauseDue_ = false;
                    StartRollingDice();
                },
                engine::Random::Range(kBotPauseMin, kBotPauseMax));
            return;
        }
    }
    StartRollingDice();
}

void PlayerUI::StartRollingDice() {
    // A seat without input still waits for a touch while the hack dice is on; auto play overrides
    // both. This path does not call OnStartRolling, which belongs to a roll started by touch.
    if ((!inputActive && !m_ActiveHackDice) || m_AutoPlay) {
        m_IsActive = false;
        handActive = false;
        if (dice) dice->HandSetActive(false);
        Rolling();
        return;
    }
    m_IsActive = true;
    handActive = true;
    lead_ = 0; // a roll that waits for a tap has had its pause
    reportAtOnce_ = false;
    if (dice) dice->HandSetActive(true);
}

void PlayerUI::StartDiceRolling() {
    // Rolling clears this flag, so a second touch during the tumble does nothing.
    if (!m_IsActive) return;
    handActive = false;
    if (dice) dice->HandSetActive(false);
    // The callback is taken out before it runs, so it runs once per request. A moved-from function
    // has an unspecified state, hence the explicit null.
    if (auto started = std::move(OnStartRolling)) {
        OnStartRolling = nullptr;
        started();
    }
    Rolling();
}

void PlayerUI::OnPointerDown(engine::input::PointerEventData& /*eventData*/) {
    Touch();
}

// In bot play a touch first gives the seat back to the player. If a roll was still waiting for
// input, clearing inputActive lets the same touch roll it, unless the hack dice makes it wait
// again. Clearing isTurnTimerEnd makes the report say that the time did not run out.
void PlayerUI::Touch() {
    isTurnTimerEnd = false;
    if (!botActive) {
        StartDiceRolling();
        return;
    }
    BotActive(false);
    if (inputActive) {
        inputActive = false;
        StartRollingDice();
    }
}

void PlayerUI::Rolling() {
    inputOff_ = false;
    // At every roll: a panel with no timer ring, no timer running and no pause waiting skips both.
    if (turnTimer || turnTimerTweener != tw::Tween{}) TurnTimerSetActive(false, 0, nullptr);
    // A roll that comes before the bot's pause is over must cancel it, or the waiting call would
    // roll a second time.
    if (pauseDue_) {
        pauseDue_ = false;
        CancelInvoke();
    }
    m_IsActive = false;
    const bool nothingDrawn = engine::World::NothingDrawn();
    // Each roll sounds a little different; a roll nobody watches keeps the middle pitch.
    SettingManager::Play(AudioType::ROLLING_DICE,
                         nothingDrawn ? (kRollPitchMin + kRollPitchMax) / 2
                                      : engine::Random::CosmeticRange(kRollPitchMin, kRollPitchMax));
    if (nothingDrawn) {
        // Nobody sees the tumbles and the landing: the dice is at rest at once, and the number is
        // reported when the landing would end.
        CancelReport();
        // Tumbling time counts only with a dice holder: with a lead_ of 0.5 and no holder the
        // report is due after 0.5 + kLandSeconds. The lead is used up by this one roll.
        const float tumbles = lead_ + (dice && dice->diceHolder ? Dice3D::RollSeconds(diceDuration) : 0.0f);
        lead_ = 0;
        if (dice) dice->RollAtOnce(diceNumber, diceDuration);
        if (m_DiceTransform) m_DiceTransform->SetLocalScale(1.0f);
        if (reportAtOnce_) {
            // The match takes the landing's time into what it does next.
            reportAtOnce_ = false;
            // Holds only while the report runs, so the receiver has to read it inside its
            // callback; afterwards it is 0 again.
            reportLead_ = tumbles + kLandSeconds;
            ReportNumber();
            reportLead_ = 0;
            return;
        }
        // On the scheduler: it counts from now, whatever the frame the roll was asked in.
        if (engine::World* w = engine::World::Current())
            reportCall_ = w->scheduler().After(
                Id(), tumbles + kLandSeconds,
                [this] {
                    // Cleared before the report, because the report may start another roll, and
                    // clearing it afterwards would lose the id of that roll's call.
                    reportCall_ = 0;
                    ReportNumber();
                },
                false);
        return;
    }
    lead_ = 0;
    reportAtOnce_ = false;
    // The number is reported when the scale has settled at 1. Without a dice transform a plain
    // delay of the same length keeps the timing equal.
    auto landed = [this] {
        inputOff_ = false;
        KillTween(diceTween_);
        auto report = [this] { ReportNumber(); };
        if (m_DiceTransform)
            diceTween_ = tw::Scale(*m_DiceTransform, 1.0f, kLandSeconds).OnComplete(report);
        else
            diceTween_ = tw::DelayedCall(kLandSeconds, report).SetTarget(this);
    };
    // Without dice there is no tumble to wait for, so the landing starts at once.
    if (dice)
        dice->Rolling(diceNumber, diceDuration, landed);
    else
        landed();
}

void PlayerUI::ReportNumber() {
    if (!onDiceNumberAction) return;
    // The report may start the next roll on this very panel, which hands it a new action: the one
    // running is set aside meanwhile (a move, not a copy at every roll) and put back if none came.
    std::function<void(int, bool)> action = std::move(onDiceNumberAction);
    onDiceNumberAction = nullptr;
    // The second argument tells the receiver whether the turn timer ran out before this roll.
    action(diceNumber, isTurnTimerEnd);
    if (!onDiceNumberAction) onDiceNumberAction = std::move(action);
}

void PlayerUI::OnTurnTimerEnd() {
    isTurnTimerEnd = true;
    BotActive(true);
    // Must come before StartRollingDice, which would otherwise show the hand and wait for the
    // player again.
    inputActive = false;
    StartRollingDice();
}

// Switching off runs a given action at once; switching on runs it when the time is up. A timer
// already running is killed first, so two never drive the same ring.
void PlayerUI::TurnTimerSetActive(bool active, float duration, std::function<void()> action) {
    if (!active) {
        KillTween(turnTimerTweener);
        if (action) action();
        if (turnTimer) turnTimer->SetFillAmount(0);
        return;
    }
    KillTween(turnTimerTweener);
    if (turnTimer) turnTimer->SetFillAmount(1);
    // The linear ease makes the ring show the share of time left: 3 seconds into a turn of 10 it
    // stands at 0.7.
    turnTimerTweener = tw::Float(1.0f, 0.0f, duration,
                                 [this](float v) {
                                     if (turnTimer) turnTimer->SetFillAmount(v);
                                 })
                           .SetEase(tw::Ease::Linear)
                           .SetTarget(this)
                           .OnComplete([action = std::move(action)] {
                               if (action) action();
                           });
}

// An empty sprite leaves the present picture in place.
void PlayerUI::SetProfile(const engine::Sprite& sprite) {
    if (m_ProfileImage && !sprite.empty()) m_ProfileImage->SetSprite(sprite);
}

void PlayerUI::SetFrame(const engine::Sprite& sprite) {
    if (frameImage && !sprite.empty()) frameImage->SetSprite(sprite);
}

void PlayerUI::SetPlayerGroup(PlayerGroup playerGroup) {
    static const char* const kLetters[] = {"", "A", "B", "C", "D"};
    const int g = int(playerGroup);
    // Values 1 to 4 show A to D, so 2 shows "B"; any other value hides picture and text, and the
    // table is never read outside its range.
    const bool shown = g >= 1 && g <= 4;
    if (playerGroupImage) playerGroupImage->gameObject().SetActive(shown);
    if (playerGroupText) {
        playerGroupText->gameObject().SetActive(shown);
        if (shown) playerGroupText->SetText(kLetters[g]);
    }
}

void PlayerUI::SetGroupColor(engine::Color color) {
    if (playerGroupImage) playerGroupImage->SetColor(color);
}

void PlayerUI::SetFlip(bool _isFlip) {
    isFlip = _isFlip;
    const bool top =
        playerPosition == PlayerPosition::TOP_RIGHT || playerPosition == PlayerPosition::TOP_LEFT;
    // Seats not listed here keep their scale. Top centre joins the two top corners only when
    // isPositionMove is set.
    const bool listed = top || (isPositionMove && playerPosition == PlayerPosition::TOP_CENTER);
    if (!listed) return;
    engine::Transform& h = Holder();
    const float z = h.localScale().z;
    float diceX;
    // With isPositionMove the meaning of isFlip is reversed: a flipped panel gets the positive
    // scale here and the negative one in the other branch. diceX takes the sign of the panel, so
    // two mirrorings cancel out: -1 times -1 is 1.
    if (isPositionMove) {
        h.SetLocalScale({holderScale, isFlip ? holderScale : -holderScale, z});
        diceX = isFlip ? 1.0f : -1.0f;
    } else {
        h.SetLocalScale({holderScale, isFlip ? -holderScale : holderScale, z});
        diceX = isFlip ? -1.0f : 1.0f;
    }
    // The dice turn with the panel, so that its face reads the right way for the player across.
    auto mirror = [diceX](engine::Transform& t) {
        const engine::Vec3 sc = t.localScale();
        t.SetLocalScale({diceX, sc.y, sc.z});
    };
    // (the tumbling holder squashes by scale, so its face picture is the one turned)
    if (dice && dice->diceHolder && dice->diceHolder->face) mirror(dice->diceHolder->face->transform());
    if (dice && dice->idleRenderer) mirror(dice->idleRenderer->transform());
}

void PlayerUI::BotActive(bool active) {
    botActive = active;
    if (botModeIcon) botModeIcon->SetActive(active);
}

void PlayerUI::ShowEmoji(const std::vector<EmojiSystem::EmojiType>& emojiTypes) {
    if (!emojiHolder) return;
    // The others are switched off first, so a new emoji replaces one that is still showing.
    emojiHolder->AllDeactivate();
    EmojiAnimationPlay(emojiHolder->GetRandomEmojiAnimation(emojiTypes));
}

void PlayerUI::ShowEmoji(int emojiIndex) {
    if (!emojiHolder) return;
    emojiHolder->AllDeactivate();
    EmojiAnimationPlay(emojiHolder->GetEmojiAnimation(emojiIndex));
}

void PlayerUI::EmojiAnimationPlay(EmojiSystem::EmojiAnimation* emojiAnimation) {
    if (emojiHolder) emojiHolder->PanelPlay(emojiAnimation);
}

void PlayerUI::ProfileSearching(bool active, float duration, std::function<void()> action) {
    searching_ = active;
    // Ending a search early also drops the delayed action of a panel without a roulette.
    KillTween(searchTween_);
    if (m_CanvasGroup) m_CanvasGroup->alpha = active ? 0.0f : 1.0f;
    if (dice) dice->gameObject().SetActive(!active);
    if (profileSearch) {
        if (!active) {
            profileSearch->StopSearching();
            return;
        }
        if (m_ProfileImage) profileSearch->transform().SetPosition(m_ProfileImage->transform().position());
        profileSearch->StartSearching(duration, std::move(action));
        return;
    }
    // Without a roulette the search simply ends after its time.
    if (active && action)
        searchTween_ = tw::DelayedCall(duration, [action = std::move(action)] { action(); }).SetTarget(this);
}

void PlayerUI::SetActiveModifyMode(bool isActive, std::function<void(PlayerUI*)> onPlayerModifyAction) {
    OnPlayerModifyEvent = std::move(onPlayerModifyAction);
    if (m_ModifyButton) m_ModifyButton->gameObject().SetActive(isActive);
    // The content returns only for a seat in play, so leaving edit mode does not bring up an
    // unused panel.
    Holder().gameObject().SetActive(isPlayerActive && !isActive);
}

} // namespace Kelvane::GamePlay
