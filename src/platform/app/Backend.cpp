/*
 * Brings the media libraries up in dependency order and takes them down again. Init records each
 * success in a member flag or bit mask, and Shutdown undoes just what those record, so it also
 * cleans up after an Init that stopped halfway. Sound can be opened by Init or later through
 * OpenAudio, which relies on the headless choice Init settled on.
 */
#include "platform/app/Backend.h"

#include "platform/app/StartupMarks.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/AppInfo.h"
#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fmt/format.h>

namespace engine::app {

namespace {

// IMG_Init / IMG_Quit are not reference counted; several backends (tests) share one.
int g_imageUsers = 0;

} // namespace

Backend::~Backend() {
    Shutdown();
}

bool Backend::Init(const BackendConfig& config) {
    // A second Init restarts from nothing. The flag is set before any library starts so that
    // Shutdown does its work even if Init returns false.
    Shutdown();
    initialised_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Touches arrive as touches (their mouse copies are ignored); Android's back key reaches the program.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

    // Only subsystems that started enter the mask. SDL counts their users, so Shutdown must give
    // back the same bits once.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0)
        subsystems_ |= SDL_INIT_EVENTS | SDL_INIT_TIMER;
    else
        Log::Error("SDL events could not start: {}", SDL_GetError());

    bool headless = config.headless;
    if (!headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            subsystems_ |= SDL_INIT_VIDEO;
        } else {
            Log::Error("Video could not start ({}); running without a window", SDL_GetError());
            headless = true;
        }
    }

    if (TTF_Init() == 0)
        ttf_ = true;
    else
        Log::Error("Font library could not start: {}; texts will not be drawn", TTF_GetError());
    // IMG_Init returns the formats that are ready, not an error code, hence the mask test. This
    // backend counts as a user even if PNG failed, which keeps the count balanced with Shutdown.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        Log::Warn("PNG support could not start: {}", IMG_GetError());
    img_ = true;
    ++g_imageUsers;

    StartupMarks::Reach("media-libraries");
    if (!headless) {
        // The renderer is tried only when the window opened. If either fails, both are destroyed
        // before the headless canvas is created.
        if (window_.Create(config.window) && renderer_.Create(window_, config.vsync)) {
            // windowed
        } else {
            Log::Error("No window to draw in; running without a window");
            renderer_.Destroy();
            window_.Destroy();
            headless = true;
        }
    }
    // Rejects only a run that fell back to headless; one configured as headless passes even with
    // requireWindow set.
    if (headless && !config.headless && config.requireWindow) return false;
    // Both sizes must be positive: 540 by 0 gives the full design canvas, not a mix of the two.
    const bool sized = config.headlessWidth > 0 && config.headlessHeight > 0;
    if (headless && !renderer_.CreateHeadless(sized ? config.headlessWidth : render::kCanvasWidth,
                                              sized ? config.headlessHeight : render::kCanvasHeight)) {
        Log::Error("Nothing can be drawn: the headless canvas failed too");
    }
    if (renderer_.IsReady()) {
        renderer_.SetAssetRoot(config.assetRoot.empty() ? DataPaths::Assets() : config.assetRoot);
        render::TextureCache& pictures = renderer_.Textures();
        if (!config.pictureCache.empty()) pictures.SetDiskCache(config.pictureCache, PictureBuild());
        if (config.asyncPictures) pictures.SetAsync(true);
    }

    StartupMarks::Reach("renderer");
    // Must be stored before OpenAudio, which reads it to pick the driver. A failed audio device
    // does not change Init's result.
    headless_ = headless;
    if (config.audio) OpenAudio();
    return renderer_.IsReady();
}

bool Backend::OpenAudio() {
    if (!initialised_) return false;
    // An open device is not opened twice, but after a failure the next call tries again.
    if (audio_) return HasAudio();
    // A headless run (a simulation, a screenshot) keeps quiet unless a sound driver is asked for.
    if (headless_ && !SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio_ = audio::AudioDevice::Open();
    return audio_;
}

std::string Backend::PictureBuild() {
    // The version of the library loaded at run time, which can differ from the headers compiled
    // against.
    const SDL_version* image = IMG_Linked_Version();
    return fmt::format("{} {} / image {}.{}.{} / 2", AppInfo::Get().name, AppInfo::Get().version,
                       image->major, image->minor, image->patch);
}

bool Backend::HasAudio() const {
    return audio_ && audio::AudioDevice::IsOpen();
}

// Releases in reverse order: the renderer goes before its window, and both before the SDL
// subsystems they depend on. Repeated calls do nothing, so the destructor may follow an explicit
// Shutdown.
void Backend::Shutdown() {
    if (!initialised_) return;
    initialised_ = false;
    if (audio_) audio::AudioDevice::Close();
    audio_ = false;
    renderer_.Destroy();
    window_.Destroy();
    if (ttf_) TTF_Quit();
    ttf_ = false;
    // With two backends alive the count is 2; the first Shutdown lowers it to 1 and leaves the
    // image library running for the other.
    if (img_ && --g_imageUsers == 0) IMG_Quit();
    img_ = false;
    if (subsystems_) SDL_QuitSubSystem(subsystems_);
    subsystems_ = 0;
}

} // namespace engine::app
