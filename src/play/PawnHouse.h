#pragma once
// The yard of one colour: the house slots its pawns wait on, and a translucent highlight that
// pulses while the colour is to roll.
#include "match/MatchTypes.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace engine::ui {
class SpriteRenderer;
}

namespace Kelvane::GamePlay {

class Point;

class PawnHouse : public engine::Component {
public:
    static constexpr float kGlowAlpha = 0.6f;
    static constexpr float kGlowSeconds = 0.5f;

    Kelvane::PawnColor PawnColor = Kelvane::PawnColor::NONE;
    engine::ui::SpriteRenderer* Background = nullptr; // null on a board without pictures
    std::vector<Point*> DeathPoints;                  // one slot per pawn, in pawn order
    engine::tween::Tween activeTween;

    // On: the highlight fades between 0 and 0.6 endlessly (0.5 s each way); off: stopped at 0.
    void SetActive(bool active) {
        // Every turn switches all the yards: one already dark (at 0, no pulse) stays as it is.
        // With nothing drawn a dark yard stays dark while it is to roll (the pulse is only seen).
        if (dark_ && (!active || engine::World::NothingDrawn())) {
            glowing_ = active;
            return;
        }
        Switch(active);
    }
    bool IsGlowing() const { return glowing_; }

protected:
    void OnDestroy() override { activeTween.Kill(); }

private:
    void Switch(bool active);

    bool glowing_ = false;
    bool dark_ = false; // the highlight (if any) is at 0 with no pulse running
};

} // namespace Kelvane::GamePlay
