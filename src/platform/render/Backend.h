#pragma once
// Start-up and shut-down of the media libraries: SDL (video, audio, events, timers), fonts, images and
// the mixer, then the window and renderer. Every failure is logged and falls back where it can: no
// display -> headless canvas; no accelerated renderer -> software; no audio device -> silent.
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <string>

namespace engine::render {

struct BackendConfig {
    bool headless = false; // no window: software renderer on an off-screen canvas
    bool audio = true;     // open the audio device
    bool vsync = false;
    WindowConfig window;
    std::string assetRoot; // folder holding art/ and fonts/
};

class Backend {
public:
    Backend() = default;
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // False only when nothing can be drawn at all (not even headless).
    bool Init(const BackendConfig& config);
    void Shutdown();

    bool IsReady() const { return renderer_.IsReady(); }
    bool IsHeadless() const { return renderer_.IsHeadless(); }
    bool HasAudio() const;
    Renderer& GetRenderer() { return renderer_; }
    Window& GetWindow() { return window_; }

private:
    Window window_;
    Renderer renderer_;
    Uint32 subsystems_ = 0;
    bool ttf_ = false, img_ = false, audio_ = false, initialised_ = false;
};

} // namespace engine::render
