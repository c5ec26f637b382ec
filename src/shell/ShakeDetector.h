#pragma once
// Turns a shake of the phone into an event: the acceleration is low-pass filtered, and a frame whose
// reading jumps away from the filtered value by at least the threshold counts as a shake. On the
// desktop the S key stands in for a shake.
//
// The event comes on every frame the jump holds (the match takes one roll from it while it waits
// for a tap); `shakePause` can make the detector rest after a shake. While the application is in the
// background nothing is detected, and on return the filter starts again from the current reading, so
// coming back is never taken for a shake.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace Kelvane::Common {

class ShakeDetector final : public engine::Component {
public:
    static ShakeDetector* Instance;
    static engine::Event<> OnDeviceShakeEvent;

    float shakeDetectionThreshold = 2; // in g; squared when the detector starts
    float accelerometerUpdateInterval = 1.0f / 60;
    float lowPassKernelWidthSeconds = 1;
    float shakePause = 0; // seconds without events after a shake
    float lowPassFilterFactor = 0;
    engine::Vec3 lowPassValue{};
    bool isActive = false;

    static void SetActive(bool active);

    // One step of detection with this reading; true when it raised the event (public for the frame
    // loop and for tests).
    bool Detect(engine::Vec3 acceleration);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    double restUntil_ = -1;
    bool paused_ = false;
};

} // namespace Kelvane::Common
