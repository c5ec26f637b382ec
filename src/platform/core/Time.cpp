/*
 * Keeps the game's scaled and unscaled clocks, stepped once per Advance call.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace engine {

void Time::Reset() {
    time_ = unscaledTime_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
}

void Time::Advance(double unscaledDelta) {
    // At the default limit a 2 s stall counts as 1/3 s; a negative step counts as zero.
    double d = std::clamp(unscaledDelta, 0.0, double(maximumDeltaTime_));
    unscaledDeltaTime_ = float(d);
    unscaledTime_ += d;
    deltaTime_ = float(d * timeScale_);
    time_ += d * timeScale_;
    ++frameCount_;
}

} // namespace engine
