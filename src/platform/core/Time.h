#pragma once
// Frame time as the game reads it. The world writes these once per frame from its clock.
#include <cstdint>

namespace engine {

// Where time comes from: the real clock in the game, a virtual one in the harness.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() = 0; // seconds since an arbitrary start
};

class Time {
public:
    static float time() { return float(time_); }
    static double timeAsDouble() { return time_; }
    static float deltaTime() { return deltaTime_; }
    static float unscaledTime() { return float(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static int64_t frameCount() { return frameCount_; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // The longest step one frame may take (a stall is not replayed as a huge jump).
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float s) { maximumDeltaTime_ = s; }

private:
    friend class World;
    static void Reset();
    static void Advance(double unscaledDelta);
    static inline double time_ = 0, unscaledTime_ = 0;
    static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1, maximumDeltaTime_ = 1.0f / 3;
    static inline int64_t frameCount_ = 0;
    static inline int targetFrameRate_ = 60;
};

} // namespace engine
