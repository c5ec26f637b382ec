#include "platform/render/FramePacer.h"

#include <SDL.h>

#include <algorithm>

namespace engine::render {

FramePacer::FramePacer(double targetFps) {
    SetTargetFps(targetFps);
}

void FramePacer::SetTargetFps(double fps) {
    fps_ = std::clamp(fps, 1.0, 1000.0);
    next_ = 0;
}

void FramePacer::Wait() {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t period = uint64_t(double(freq) / fps_);
    uint64_t now = SDL_GetPerformanceCounter();
    lastSleep_ = 0;
    if (next_ == 0 || now >= next_ + period) {
        // First frame, or more than a whole frame late: start again from now.
        next_ = now + period;
        return;
    }
    if (now < next_) {
        uint64_t start = now;
        // Sleep in whole milliseconds while more than ~1.5 ms remain, then spin briefly for precision.
        while (next_ > now && double(next_ - now) / double(freq) > 0.0015) {
            SDL_Delay(Uint32(std::max(1.0, double(next_ - now) / double(freq) * 1000.0 - 1.0)));
            now = SDL_GetPerformanceCounter();
        }
        while (now < next_)
            now = SDL_GetPerformanceCounter();
        lastSleep_ = double(now - start) / double(freq);
    }
    next_ += period;
}

} // namespace engine::render
