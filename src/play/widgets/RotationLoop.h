#pragma once
// A spinner: turns its target endlessly (or loopCount times), each turn continuing from the last.
// Starts by itself when the scene starts if rotationOnAwake is set.
//
//   RotationLoop* spin = wheel->AddComponent<RotationLoop>();
//   spin->target = &wheel->transform();
//   spin->duration = 3;
//   spin->StartRotation();
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace Kelvane::GamePlay {

class RotationLoop : public engine::Component {
public:
    bool rotationOnAwake = false;
    engine::Transform* target = nullptr; // the object's own transform when left empty
    int loopCount = -1;                  // -1: endless
    engine::tween::LoopType loopType = engine::tween::LoopType::Incremental;
    engine::tween::Ease ease = engine::tween::Ease::Linear;
    engine::tween::RotateMode rotateMode = engine::tween::RotateMode::FastBeyond360;
    engine::Vec3 rotation{0, 0, 360}; // degrees of one loop
    float duration = 1;               // seconds of one loop
    float deltaTime = 0;              // delay before the first loop
    engine::tween::Tween currentTween;

    void StartRotation();
    void StopRotation();
    bool IsRotating() const { return currentTween.IsActive(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Transform& Target();
};

} // namespace Kelvane::GamePlay
