#include "platform/input/Input.h"

#include "platform/core/Time.h"

namespace engine::input {

Vec3 Input::acceleration() {
    if (Time::frameCount() == shakeFrame_) return device_ + Vec3{kShakeJump * 0.6f, kShakeJump * 0.8f, 0};
    return device_;
}

void Input::SetDeviceAcceleration(Vec3 g) { device_ = g; }

// The jump is read during the next frame the world runs (frameCount goes up as a frame starts).
void Input::InjectShake() { shakeFrame_ = Time::frameCount() + 1; }

void Input::ResetForTests() {
    device_ = {0, 0, -1};
    hasSensor_ = false;
    shakeFrame_ = -1;
}

} // namespace engine::input
