#include "play/PawnHouse.h"

#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/UiTweens.h"
#include "play/NothingDrawn.h"

namespace Kelvane::GamePlay {

namespace tw = engine::tween;

void PawnHouse::Switch(bool active) {
    activeTween.Kill();
    glowing_ = active;
    if (!Background) return;
    Background->SetAlpha(0.0f);
    dark_ = true;
    // The pulse is only seen; with nothing drawn the yard stays at 0 while it is to roll.
    if (!active || NothingDrawn()) return;
    dark_ = false;
    activeTween = tw::Fade(*Background, kGlowAlpha, kGlowSeconds)
                      .SetEase(tw::Ease::Linear)
                      .SetLoops(-1, tw::LoopType::Yoyo);
}

} // namespace Kelvane::GamePlay
