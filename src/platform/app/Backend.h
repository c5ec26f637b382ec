#pragma once
// The one start-up and shut-down of the media libraries, for the game, the harness, the tests and the
// benchmarks alike: SDL (video, events, timers), fonts, images, the window and renderer, and the audio
// device. Every failure is logged and falls back where it can: no display -> headless canvas (unless a
// window is required); no accelerated renderer -> software; no audio device -> silent.
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <string>

namespace engine::app {

struct BackendConfig {
    bool headless = false;      // no window: software renderer on an off-screen canvas
    bool requireWindow = false; // fail instead of falling back to headless when no window opens
    bool audio = true;          // open the audio device (headless: the silent driver unless one is named)
    bool vsync = false;
    render::WindowConfig window;
    // Headless: the drawable size of the window stood in for (0: the design canvas, 1080 x 1920).
    int headlessWidth = 0, headlessHeight = 0;
    std::string assetRoot; // folder holding art/ and fonts/ (empty: DataPaths::Assets())
    // Folder of the rasterised pictures kept between runs (empty: none are kept).
    std::string pictureCache;
    // Rasterise pictures on worker threads; a picture shows blank until it is in.
    bool asyncPictures = false;
};

class Backend {
public:
    Backend() = default;
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // False when nothing can be drawn at all (or no window opened and one was required).
    bool Init(const BackendConfig& config);
    void Shutdown();
    // Opens the audio device after Init when the config left it closed (a window shows itself
    // first). Headless, the silent driver unless one is named. True when sound plays.
    bool OpenAudio();

    bool IsReady() const { return renderer_.IsReady(); }
    bool IsHeadless() const { return renderer_.IsHeadless(); }
    bool HasAudio() const;
    // What the disk cache of pictures calls this build: the program's version and the rasteriser's.
    static std::string PictureBuild();
    render::Renderer& GetRenderer() { return renderer_; }
    render::Window& GetWindow() { return window_; }

private:
    render::Window window_;
    render::Renderer renderer_;
    Uint32 subsystems_ = 0;
    bool ttf_ = false, img_ = false, audio_ = false, initialised_ = false, headless_ = false;
};

} // namespace engine::app
