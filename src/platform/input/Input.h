#pragma once
// Device input that is not a pointer: the back key, the accelerometer and a desktop shake.
//
//   engine::input::Input::OnBack.Subscribe(this, [this] { Close(); });   // Escape, or Android's back
//   Vec3 a = engine::input::Input::acceleration();                        // in g, (0, 0, -1) at rest
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace engine::input {

class Input {
public:
    // Raised once per press of the back key.
    static inline Event<> OnBack;
    static void RaiseBack() { OnBack.Invoke(); }

    // Device acceleration in units of g (the accelerometer when the device has one; lying still it
    // reads about (0, 0, -1)). During the frame after InjectShake it reads a jump as large as a real
    // shake.
    static Vec3 acceleration();
    // The front end writes the sensor's reading here once per frame.
    static void SetDeviceAcceleration(Vec3 g);
    static bool HasAccelerometer() { return hasSensor_; }
    static void SetHasAccelerometer(bool has) { hasSensor_ = has; }
    // Makes the next frame read a shake (the desktop's S key).
    static void InjectShake();
    // The size of the injected jump, in g.
    static constexpr float kShakeJump = 3.0f;

    static void ResetForTests();

private:
    static inline Vec3 device_{0, 0, -1};
    static inline bool hasSensor_ = false;
    static inline int64_t shakeFrame_ = -1;
};

} // namespace engine::input
