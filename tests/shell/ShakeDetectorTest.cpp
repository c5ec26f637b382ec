// The shake detector: the threshold on the filtered jump, its rest after a shake, and silence while
// the game is in the background.
#include "shell/ShakeDetector.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

using namespace Kelvane::Common;
using engine::Vec3;
using engine::input::Input;

namespace {
struct ShakeTest : ::testing::Test {
    engine::harness::Harness h;
    ShakeDetector* d = nullptr;
    int shakes = 0;
    engine::Subscription sub = ShakeDetector::OnDeviceShakeEvent.Subscribe([this] { ++shakes; });

    void SetUp() override {
        Input::ResetForTests();
        d = engine::GameObject::Create("Shake")->AddComponent<ShakeDetector>();
        h.Step();
    }
    void TearDown() override { Input::ResetForTests(); }
};
} // namespace

TEST_F(ShakeTest, StartsWithTheDefaultsSquaredAndFiltered) {
    EXPECT_FLOAT_EQ(d->shakeDetectionThreshold, 4.0f);
    EXPECT_FLOAT_EQ(d->lowPassFilterFactor, 1.0f / 60);
    EXPECT_EQ(d->lowPassValue.z, -1.0f) << "starts from the current reading";
}

TEST_F(ShakeTest, AJumpOfExactlyTheThresholdCounts) {
    d->lowPassFilterFactor = 0; // hold the filtered value still, so the jump is exactly the reading
    d->lowPassValue = {0, 0, 0};
    EXPECT_FALSE(d->Detect({0, 1.99f, 0}));
    EXPECT_TRUE(d->Detect({0, 2.0f, 0}));
    EXPECT_TRUE(d->Detect({1.2f, 1.6f, 0})) << "every frame the jump holds";
    EXPECT_EQ(shakes, 2);
}

TEST_F(ShakeTest, RestsAfterAShakeWhenAPauseIsSet) {
    d->shakePause = 0.5f;
    d->lowPassFilterFactor = 0;
    d->lowPassValue = {0, 0, 0};
    EXPECT_TRUE(d->Detect({3, 0, 0}));
    EXPECT_FALSE(d->Detect({3, 0, 0}));
    h.RunFor(0.6);
    EXPECT_TRUE(d->Detect({3, 0, 0}));
}

TEST_F(ShakeTest, TheFrameLoopShakesOnlyWhileActiveAndInFront) {
    Input::InjectShake();
    h.Step(2);
    EXPECT_EQ(shakes, 0) << "inactive";

    ShakeDetector::SetActive(true);
    Input::InjectShake();
    h.Step(2);
    EXPECT_EQ(shakes, 1) << "the desktop's shake key";

    h.world().Pause(true);
    Input::InjectShake();
    h.Step(2);
    // Coming back with the phone held differently is not a shake.
    Input::SetDeviceAcceleration({0, -1, 0});
    h.world().Pause(false);
    h.Step(3);
    EXPECT_EQ(shakes, 1);
}
