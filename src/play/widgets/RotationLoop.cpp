/*
 * Runs one looping rotation tween, held in currentTween, on the target or its own transform.
 */
#include "play/widgets/RotationLoop.h"

#include "platform/core/GameObject.h"

namespace Kelvane::GamePlay {

namespace tween = engine::tween;

engine::Transform& RotationLoop::Target() {
    return target ? *target : transform();
}

void RotationLoop::Start() {
    if (rotationOnAwake && !currentTween.IsActive()) StartRotation();
}

void RotationLoop::StartRotation() {
    // A restart replaces the running turn instead of adding a second one.
    currentTween.Kill();
    currentTween = tween::Rotate(Target(), rotation, duration, rotateMode)
                       .SetLoops(loopCount, loopType)
                       .SetEase(ease)
                       .SetDelay(deltaTime);
}

void RotationLoop::StopRotation() {
    if (currentTween.IsActive()) currentTween.Kill();
    // Also ends tweens on the target that were started elsewhere.
    tween::Kill(Target());
}

void RotationLoop::OnDestroy() {
    currentTween.Kill();
}

} // namespace Kelvane::GamePlay
