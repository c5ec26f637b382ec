/*
 * Switches one seat's dice between its resting face and the tumbling dice. A roll first hides the
 * resting face and the hand, stores the number, then passes it to diceHolder; Idle later draws the
 * stored number. Rolling does not call Idle itself, so the caller has to do that once the roll has
 * landed. The veil and the pulse of the hand run on tweens of their own, each killed before a new
 * one takes its place.
 */
#include "play/Dice.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"
#include "play/Dice3D.h"
#include "play/KillTween.h"
#include <fmt/format.h>

namespace Kelvane::GamePlay {

namespace tw = engine::tween;

void Dice::Setup(const engine::Sprite& idle, const engine::Sprite& base) {
    dimmed_ = false;
    if (darkRenderer) {
        darkRenderer->gameObject().SetActive(true);
        // Killed before the alpha is zeroed, as a running fade would write its own alpha over it.
        KillTween(darkTween_);
        darkRenderer->SetColor(darkRenderer->color().WithAlpha(0.0f));
    }
    idleSprite = idle;
    SetBaseMap(base);
    Idle();
}

void Dice::OnStart() {
    HandSetActive(false);
    Idle();
    // Has to follow Idle, which sets showDiceColor on the same picture.
    if (idleRenderer) idleRenderer->SetColor(hideDiceColor);
}

void Dice::Hand(bool active) {
    // Stopped ahead of everything else, so the pulse cannot go on writing the scale of a hidden
    // hand.
    KillTween(handTween_);
    if (!handHolder) return;
    engine::Transform& hand = handHolder->transform();
    if (!active) {
        hand.SetLocalScale(0.0f);
        handHolder->SetActive(false);
        return;
    }
    handHolder->SetActive(true);
    hand.SetLocalScale(1.0f);
    // The pulse is only seen; it runs when something is drawn.
    if (engine::World::NothingDrawn()) return;
    // Swings between 1.0 and 1.2, half a second each way, without end: it runs until handTween_ is
    // killed.
    handTween_ =
        tw::Scale(hand, kHandScale, kHandSeconds).SetEase(tw::Ease::Linear).SetLoops(-1, tw::LoopType::Yoyo);
}

void Dice::Rolling(int number, int duration, std::function<void()> onComplete) {
    Hide();
    lastNumber_ = number;
    if (diceHolder) {
        diceHolder->gameObject().SetActive(true);
        diceHolder->DiceRolling(number, duration, std::move(onComplete));
    } else if (onComplete) {
        // Without a tumbling dice the callback runs before Rolling returns, so a waiting caller
        // still goes on.
        onComplete();
    }
}

void Dice::RollAtOnce(int number, int duration) {
    Hide();
    lastNumber_ = number;
    if (!diceHolder) return;
    diceHolder->gameObject().SetActive(true);
    diceHolder->LandAt(number, duration);
}

void Dice::Idle() {
    // With nothing drawn, the tumbling dice stays switched on between rolls: nobody sees it, and the
    // match never asks.
    if (diceHolder && !engine::World::NothingDrawn()) diceHolder->gameObject().SetActive(false);
    if (idleRenderer) {
        idleRenderer->gameObject().SetActive(true);
        idleRenderer->SetSprite(!idleSprite.empty() && lastNumber_ == 0
                                    ? idleSprite
                                    : engine::Sprite(fmt::format("art/dice_{}.svg", lastNumber_)));
        idleRenderer->SetColor(showDiceColor);
    }
}

void Dice::Hide() {
    if (idleRenderer) idleRenderer->gameObject().SetActive(false);
    HandSetActive(false);
}

void Dice::Veil(bool show) {
    KillTween(darkTween_);
    if (!darkRenderer) return;
    // True means lit: the veil goes to alpha 0. False brings it to 0.6.
    const float alpha = show ? 0.0f : kDimAlpha;
    if (engine::World::NothingDrawn())
        darkRenderer->SetColor(darkRenderer->color().WithAlpha(alpha));
    else
        darkTween_ = tw::Fade(*darkRenderer, alpha, kDimSeconds);
}

void Dice::OnDestroy() {
    KillTween(handTween_);
    KillTween(darkTween_);
}

} // namespace Kelvane::GamePlay
