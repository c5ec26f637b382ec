/*
 * Compares each acceleration reading with a slowly following average and raises OnDeviceShakeEvent
 * when the gap is large enough. Start must run before Detect, because it derives the filter factor
 * and squares the threshold that Detect compares against.
 */
#include "shell/ShakeDetector.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

#include <algorithm>

namespace Kelvane::Common {

ShakeDetector* ShakeDetector::Instance = nullptr;
engine::Event<> ShakeDetector::OnDeviceShakeEvent;

void ShakeDetector::Awake() {
    Instance = this;
}

void ShakeDetector::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ShakeDetector::SetActive(bool active) {
    if (Instance) Instance->isActive = active;
}

void ShakeDetector::Start() {
    lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthSeconds;
    // The default 2 becomes 4, which spares Detect a square root; a second run would square it
    // again.
    shakeDetectionThreshold *= shakeDetectionThreshold;
    lowPassValue = engine::input::Input::acceleration();
}

void ShakeDetector::OnApplicationPause(bool paused) {
    paused_ = paused;
    if (!paused) lowPassValue = engine::input::Input::acceleration();
}

void ShakeDetector::Update() {
    if (!isActive || paused_) return;
    Detect(engine::input::Input::acceleration());
}

bool ShakeDetector::Detect(engine::Vec3 a) {
    float f = std::clamp(lowPassFilterFactor, 0.0f, 1.0f);
    // The average moves before the gap is measured, so a little of the jump is lost: at a factor
    // of 1/60, a jump of 2.04 leaves about 2.006.
    lowPassValue = lowPassValue + (a - lowPassValue) * f;
    engine::Vec3 d = a - lowPassValue;
    float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    if (squared < shakeDetectionThreshold) return false;
    double now = engine::Time::unscaledTimeAsDouble();
    if (shakePause > 0 && now < restUntil_) return false;
    restUntil_ = now + shakePause;
    OnDeviceShakeEvent.Invoke();
    return true;
}

} // namespace Kelvane::Common
