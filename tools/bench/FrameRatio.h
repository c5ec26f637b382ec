#pragma once
// Shared by the frame benchmarks: timing a block of frames, and the busy / floor line printed once
// the program ends (from the last, longest run).
#include <chrono>
#include <cstdio>
#include <string>

namespace bench {

template <class F> double SecondsPerFrame(F&& frame, int frames) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

struct RatioSummary {
    explicit RatioSummary(const char* what) : screen(what) {}
    std::string screen; // what the busy frame draws
    double busy = 0, floor = 0;
    std::string renderer;
    ~RatioSummary() {
        if (busy <= 0 || floor <= 0) return;
        std::printf("\n%s: %.2f ms a frame; floor (one full-screen copy + present): %.2f ms a frame; "
                    "busy / floor = %.2fx on the %s renderer\n",
                    screen.c_str(), busy * 1e3, floor * 1e3, busy / floor, renderer.c_str());
    }
};

} // namespace bench
