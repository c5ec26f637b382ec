#include "play/PawnHouse.h"

#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/UiTweens.h"

namespace Kelvane::GamePlay {

namespace tw = engine::tween;

void PawnHouse::SetActive(bool active) {
    activeTween.Kill();
    glowing_ = active;
    if (!Background) return;
    Background->SetAlpha(0.0f);
    if (!active) return;
    activeTween = tw::Fade(*Background, kGlowAlpha, kGlowSeconds)
                      .SetEase(tw::Ease::Linear)
                      .SetLoops(-1, tw::LoopType::Yoyo);
}

} // namespace Kelvane::GamePlay
