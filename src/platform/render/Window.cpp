/*
 * Holds at most one SDL window: creating a new one first destroys the old, and the size and title
 * calls are harmless while none exists.
 */
#include "platform/render/Window.h"

#include "platform/core/AppInfo.h"
#include "platform/core/Log.h"

namespace engine::render {

Window::~Window() {
    Destroy();
}

bool Window::Create(const WindowConfig& config) {
    Destroy();
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    const std::string& title = config.title.empty() ? AppInfo::Get().title : config.title;
    // A width or height of 0 or less is raised to 1 before SDL sees it.
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, config.width), std::max(1, config.height), flags);
    if (!window_) {
        Log::Error("Window could not be created: {}", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    return true;
}

void Window::Destroy() {
    if (window_) SDL_DestroyWindow(window_);
    // Cleared so that a second call, such as the destructor's after an explicit one, finds nothing
    // left to destroy.
    window_ = nullptr;
}

Vec2 Window::Size() const {
    if (!window_) return {0, 0};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

void Window::SetTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

} // namespace engine::render
