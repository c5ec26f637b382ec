#pragma once
// Stops a tween held by a handle and empties the handle, without a call into the tween manager when
// the handle never held one (the per-turn switches of the panels and dice mostly meet empty ones).
#include "platform/tween/Tween.h"

namespace Kelvane::GamePlay {

inline void KillTween(engine::tween::Tween& tween) {
    if (tween == engine::tween::Tween{}) return;
    tween.Kill();
    tween = {};
}

} // namespace Kelvane::GamePlay
