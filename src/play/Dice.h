#pragma once
// The dice of one seat panel: the idle face between rolls, a dark veil over the dice of a seat
// that is not to roll, the pointing hand that invites a tap, and the tumbling dice (Dice3D).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sprite.h"
#include "platform/tween/Tween.h"

#include <functional>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace Kelvane::GamePlay {

class Dice3D;

class Dice : public engine::Component {
public:
    static constexpr float kDimAlpha = 0.6f;
    static constexpr float kDimSeconds = 0.1f;
    static constexpr float kHandScale = 1.2f;
    static constexpr float kHandSeconds = 0.5f;

    engine::GameObject* handHolder = nullptr;
    engine::ui::Image* idleRenderer = nullptr;
    engine::ui::Image* darkRenderer = nullptr;
    engine::ui::Image* diceRenderer = nullptr;
    Dice3D* diceHolder = nullptr;
    engine::tween::Tween activeTween;
    engine::Color showDiceColor = engine::Color::White();
    engine::Color hideDiceColor = engine::Color(1, 1, 1, 0.85f);
    engine::Sprite idleSprite; // the skin's idle face; our plain face when empty
    engine::Sprite baseMap;    // the skin's texture (kept for a dice that draws one)

    void Setup(const engine::Sprite& idle, const engine::Sprite& base);
    void SetBaseMap(const engine::Sprite& base) { baseMap = base; }
    virtual void OnStart();
    virtual void Rolling(int number, int duration, std::function<void()> onComplete);
    // With nothing drawn and nobody waiting for the landing: the dice ends as Rolling leaves it then.
    void RollAtOnce(int number, int duration);
    virtual void Idle();
    virtual void Hide();
    void DiceShow(bool show) {
        dimmed_ = !show;
        // Every turn dims or lights each panel's dice: one without a veil or a fade has no more to do.
        if (darkRenderer || darkTween_ != engine::tween::Tween{}) Veil(show);
    }
    void HandSetActive(bool active) {
        handOn_ = active;
        // Asked at every roll: a dice without a hand (nothing drawn) and no pulse has no more to do.
        if (handHolder || handTween_ != engine::tween::Tween{}) Hand(active);
    }
    virtual void HackActive(bool /*active*/) {}

    // The number the idle face shows (the last roll).
    int LastNumber() const { return lastNumber_; }
    bool Dimmed() const { return dimmed_; }
    bool HandActive() const { return handOn_; }

protected:
    void OnDestroy() override;

private:
    void Veil(bool show);
    void Hand(bool active);

    int lastNumber_ = 6;
    bool dimmed_ = false;
    bool handOn_ = false;
    engine::tween::Tween handTween_, darkTween_;
};

} // namespace Kelvane::GamePlay
