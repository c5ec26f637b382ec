#pragma once
// Keeps the desktop frame loop near a target rate with vsync off: Wait() sleeps away whatever is left
// of the current frame's slot. A frame that overran starts a fresh schedule instead of rushing to catch
// up. The headless harness does not use it.
#include <cstdint>

namespace engine::render {

class FramePacer {
public:
    explicit FramePacer(double targetFps = 60);
    void SetTargetFps(double fps);
    double TargetFps() const { return fps_; }
    // Call once per frame, after presenting.
    void Wait();
    // Seconds the last Wait() slept.
    double LastSleep() const { return lastSleep_; }

private:
    double fps_ = 60;
    uint64_t next_ = 0; // performance-counter time the next frame is due
    double lastSleep_ = 0;
};

} // namespace engine::render
