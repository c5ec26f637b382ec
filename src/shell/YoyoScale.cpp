/*
 * Runs a back-and-forth scale tween on its own transform, restarting it on each Play and killing
 * it when the component is destroyed.
 */
#include "shell/YoyoScale.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace Kelvane::Common {

namespace tw = engine::tween;

void YoyoScale::Start() {
    if (ScaleOnAwake) Play();
}

void YoyoScale::Play() {
    tw::Kill(transform());
    tw::Scale(transform(), scale, time).SetLoops(loopCount, tw::LoopType::Yoyo).SetDelay(delayTime);
}

void YoyoScale::OnDestroy() {
    tw::Kill(transform());
}

} // namespace Kelvane::Common
