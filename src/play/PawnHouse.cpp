#include "play/PawnHouse.h"

#include "platform/core/World.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/UiTweens.h"

namespace Kelvane::GamePlay {

namespace tw = engine::tween;

void PawnHouse::Switch(bool active) {
    activeTween.Kill();
    dark_ = true;
    if (!Background) return;
    Background->SetAlpha(0.0f);
    // Off, or nobody to see the pulse: the yard stays at 0.
    if (!active || engine::World::NothingDrawn()) return;
    dark_ = false;
    activeTween = tw::Fade(*Background, kGlowAlpha, kGlowSeconds)
                      .SetEase(tw::Ease::Linear)
                      .SetLoops(-1, tw::LoopType::Yoyo);
}

} // namespace Kelvane::GamePlay
