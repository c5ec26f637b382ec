/*
 * Hands web addresses and clipboard text to the system through SDL, or to a handler if one is set,
 * whose answer is then returned as it is.
 */
#include "platform/services/SystemLinks.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <utility>

namespace engine::services {

namespace {
SystemLinks::Handler& openHandler() {
    static SystemLinks::Handler h;
    return h;
}
SystemLinks::Handler& clipboardHandler() {
    static SystemLinks::Handler h;
    return h;
}
bool IsWebAddress(const std::string& url) {
    return url.starts_with("https://") || url.starts_with("http://");
}
} // namespace

bool SystemLinks::OpenURL(const std::string& url) {
    // Checked before the handler is asked, so a plugged-in handler also receives web addresses
    // only.
    if (!IsWebAddress(url)) {
        Log::Warn("not opening '{}': only web addresses are opened", url);
        return false;
    }
    if (Handler h = openHandler()) return h(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warn("could not open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

bool SystemLinks::SetClipboardText(const std::string& text) {
    if (Handler h = clipboardHandler()) return h(text);
    // SDL's clipboard needs the video subsystem, so that is tested first; without it SDL has no
    // error of its own to report and the log says "no display".
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warn("could not copy to the clipboard: {}",
                  SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetError() : "no display");
        return false;
    }
    return true;
}

void SystemLinks::SetOpenUrlHandler(Handler h) {
    openHandler() = std::move(h);
}
void SystemLinks::SetClipboardHandler(Handler h) {
    clipboardHandler() = std::move(h);
}

} // namespace engine::services
