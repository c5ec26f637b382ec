#include "platform/app/Frontend.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/SceneRenderer.h"

#include <SDL_ttf.h>

#include <filesystem>

namespace engine::app {

DefaultFrontend::DefaultFrontend() = default;

DefaultFrontend::~DefaultFrontend() {
    Shutdown();
}

bool DefaultFrontend::Init(const Options& options) {
    headless_ = options.headless;
    // Touches arrive as touches (their mouse copies are ignored); Android's back key reaches the game.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (TTF_Init() == 0) {
        ttf_ = true;
    } else {
        Log::Error("Text rendering could not start: {}; texts will not be drawn", TTF_GetError());
    }

    if (headless_) {
        if (!renderer_.CreateHeadless()) return false;
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error("Video could not start: {}", SDL_GetError());
            return false;
        }
        subsystems_ |= SDL_INIT_VIDEO | SDL_INIT_EVENTS;
        render::WindowConfig config;
        config.width = options.width > 0 ? options.width : 540;
        config.height = options.height > 0 ? options.height : 960;
        if (!window_.Create(config) || !renderer_.Create(window_)) return false;
        SDL_StopTextInput(); // on until a text field takes focus
        input_.SetWindow(window_.Sdl());
        input_.OpenSensors();
    }
    renderer_.SetAssetRoot(DataPaths::Assets());
    // A headless run (a simulation, a screenshot) keeps quiet unless a sound driver is asked for.
    if (headless_ && !SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio::AudioDevice::Open();
    scene_ = std::make_unique<ui::SceneRenderer>(renderer_);

    input::EventSystem& es = input::EventSystem::Ensure();
    SDL_Window* window = window_.Sdl();
    input::SdlInput* in = &input_;
    es.textInputHook = [window, in](bool active, Rect area) {
        if (!window) return;
        if (active) {
            // Tell the platform where the field is, so an on-screen keyboard or an input method can
            // keep it visible.
            Vec2 a = in->CanvasToWindow({area.x, area.y + area.h});
            Vec2 b = in->CanvasToWindow({area.x + area.w, area.y});
            SDL_Rect r{int(a.x), int(a.y), int(b.x - a.x), int(b.y - a.y)};
            SDL_SetTextInputRect(&r);
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    };
    return true;
}

bool DefaultFrontend::PumpEvents(World& world) {
    input_.Update();
    if (headless_) return true;
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e))
        if (!input_.Handle(e, world)) open = false;
    return open;
}

void DefaultFrontend::Render() {
    if (scene_) scene_->Render();
}

bool DefaultFrontend::SaveScreenshot(const std::string& pngPath) {
    if (!renderer_.IsReady()) return false;
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(pngPath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return renderer_.SaveScreenshot(pngPath);
}

void DefaultFrontend::Shutdown() {
    if (input::EventSystem* es = input::EventSystem::Instance) es->textInputHook = nullptr;
    scene_.reset();
    input_.Close();
    renderer_.Destroy();
    window_.Destroy();
    if (audio::AudioDevice::IsOpen()) audio::AudioDevice::Close();
    if (ttf_) TTF_Quit();
    ttf_ = false;
    if (subsystems_) SDL_QuitSubSystem(subsystems_);
    subsystems_ = 0;
}

void InstallDefaultFrontend() {
    SetFrontendFactory([](const Options&) { return std::make_unique<DefaultFrontend>(); });
}

} // namespace engine::app
