#pragma once
// The desktop window the canvas is shown in (absent when running headless).
#include "platform/core/Math.h"

#include <SDL.h>

#include <string>

namespace engine::render {

struct WindowConfig {
    std::string title; // empty: the program's title (AppInfo)
    int width = 540;   // window size in screen points; portrait by default
    int height = 960;
    bool resizable = true;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Needs the video subsystem. Returns false (with a log line) when no window can be made.
    bool Create(const WindowConfig& config);
    void Destroy();

    SDL_Window* Sdl() const { return window_; }
    bool IsOpen() const { return window_ != nullptr; }
    // Size in screen points (what mouse and touch events report).
    Vec2 Size() const;
    void SetTitle(const std::string& title);

private:
    SDL_Window* window_ = nullptr;
};

} // namespace engine::render
