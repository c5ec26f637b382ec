/*
 * Plays a roll as a chain of tweens on the holder: each finished tumble counts up and starts the
 * next, and the last one starts the settle, whose end calls OnComplete. With nothing drawn, a
 * scheduled call or an immediate Settle takes the place of the chain. tweening_ and landingDue_
 * tell which of the two may still be pending, so a new roll can clear it first. The result is
 * fixed before the first tumble; random values change only the looks.
 */
#include "play/Dice3D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include <fmt/format.h>

#include <algorithm>

namespace Kelvane::GamePlay {

namespace tw = engine::tween;

engine::Transform& Dice3D::Holder() {
    return holder ? *holder : transform();
}

void Dice3D::ShowFacePicture() {
    face->SetSprite(fmt::format("art/dice_{}.svg", shownFace_));
}

void Dice3D::DiceRolling(int index, int _rollingCountLimit, std::function<void()> onComplete) {
    // Out-of-range input is pulled in: 9 lands as 6, and a limit of -2 becomes 0, which still
    // gives one tumble.
    diceNumber = std::clamp(index, 1, 6);
    rollingCountLimit = std::max(0, _rollingCountLimit);
    OnComplete = std::move(onComplete);
    // DiceRolling() takes a count of 0 as the start of a new roll, so this reset has to come
    // before the call.
    rollingCount = 0;
    DiceRolling();
}

void Dice3D::LandAt(int index, int _rollingCountLimit) {
    diceNumber = std::clamp(index, 1, 6);
    rollingCountLimit = std::max(0, _rollingCountLimit);
    OnComplete = nullptr;
    // A landing left on the scheduler would settle the dice again later, perhaps in the middle of
    // another roll.
    if (landingDue_) CancelInvoke();
    landingDue_ = false;
    Settle();
}

void Dice3D::DiceRollingTest() {
    DiceRolling(engine::Random::CosmeticRange(1, 7), 3, nullptr);
}

void Dice3D::Settle() {
    rollingCount = 0;
    target_ = rotations[size_t(std::clamp(diceNumber, 1, 6) - 1)];
    engine::Transform& h = Holder();
    // Stopped before the pose is written, or a running tween would move the holder away from it.
    if (tweening_) tw::Kill(h);
    tweening_ = false;
    h.SetLocalScale(1.0f);
    h.SetLocalEulerAngles(target_);
    ShowFace(diceNumber);
    rolling_ = false;
}

void Dice3D::DiceRolling() {
    engine::Transform& h = Holder();
    if (rollingCount == 0 && engine::World::NothingDrawn()) {
        // Nobody sees the tumbles: the dice lands when the settle would end, in the same state, and
        // without a caller waiting it lands at once.
        if (landingDue_) CancelInvoke();
        landingDue_ = false;
        if (!OnComplete) {
            Settle();
            return;
        }
        if (tweening_) tw::Kill(h);
        tweening_ = false;
        rolling_ = true;
        // On the scheduler: it counts from now, whatever the frame it was asked in.
        landingDue_ = true;
        Invoke(
            [this] {
                landingDue_ = false;
                Settle();
                // Called through a copy, because the callback may start a new roll and so replace
                // OnComplete while it runs.
                if (auto done = OnComplete) done();
            },
            RollSeconds(rollingCountLimit));
        return;
    }
    if (rollingCount == 0) {
        tw::Kill(h);
        if (landingDue_) CancelInvoke();
        landingDue_ = false;
        tweening_ = true;
        rolling_ = true;
    }
    // With a limit of 2 the tumbles run at counts 0, 1 and 2, and the one at 2 is the last. For
    // diceNumber 4 it uses index 3 and shows face 4; the whole roll takes 3 x 0.1 + 0.1 = 0.4
    // seconds.
    const bool last = rollingCount >= rollingCountLimit;
    const int index = last ? diceNumber - 1 : engine::Random::CosmeticRange(0, int(rotations.size()));
    target_ = rotations[size_t(index)];
    if (rollingCount == 0) {
        h.SetLocalScale(1.0f);
        tw::Scale(h, kRollScale, kGrowSeconds);
    }
    // A random face on every tumble but the last, which shows the chosen one.
    ShowFace(last ? diceNumber : index + 1);
    const engine::Vec3 turn{0, 0, engine::Random::CosmeticRange(-200.0f, 200.0f)};
    // The turn is added to the angle the holder has now, so each tumble goes on from where the one
    // before stopped.
    tw::LocalRotate(h, h.localEulerAngles() + turn, kTumbleSeconds, tw::RotateMode::FastBeyond360)
        .SetEase(tw::Ease::Linear)
        .OnComplete([this] {
            ++rollingCount;
            if (rollingCount <= rollingCountLimit) {
                DiceRolling();
                return;
            }
            rollingCount = 0;
            engine::Transform& hh = Holder();
            // Growing takes 0.3 seconds and a tumble 0.1, so after a short roll the grow is still
            // running and would fight the settle back to scale 1.
            tw::Kill(hh);
            ShowFace(diceNumber);
            tw::Scale(hh, 1.0f, kSettleSeconds).SetEase(tw::Ease::OutBack);
            tw::LocalRotate(hh, target_, kSettleSeconds, tw::RotateMode::FastBeyond360)
                .SetEase(tw::Ease::Linear)
                .OnComplete([this] {
                    rolling_ = false;
                    if (auto done = OnComplete) done();
                });
        });
}

void Dice3D::OnDestroy() {
    // The tween callbacks hold a bare this, so they must not outlive the component.
    tw::Kill(Holder());
}

} // namespace Kelvane::GamePlay
