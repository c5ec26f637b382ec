#include "platform/app/Frontend.h"

#include "platform/app/StartupMarks.h"
#include "platform/core/AppInfo.h"
#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

namespace engine::app {

namespace {
// How long the first frame waits for its pictures at most.
constexpr std::chrono::milliseconds kFirstFramePictureWait{40};

// The option first, then the environment; a bad value is reported and the default used.
void ApplySafeArea(const Options& options) {
    std::string text = options.safeArea;
    const std::string variable = AppInfo::Get().envPrefix + "_SAFE_AREA";
    if (text.empty())
        if (const char* env = std::getenv(variable.c_str())) text = env;
    if (text.empty()) {
        ui::SafeArea::SetInsets(std::nullopt);
        return;
    }
    std::optional<ui::SafeAreaInsets> insets = ui::SafeArea::Parse(text);
    if (!insets) Log::Warn("{}='{}' is not TOP,BOTTOM in canvas pixels; using the default", variable, text);
    ui::SafeArea::SetInsets(insets);
}

} // namespace

DefaultFrontend::DefaultFrontend() = default;

DefaultFrontend::~DefaultFrontend() {
    Shutdown();
}

bool DefaultFrontend::Init(const Options& options) {
    headless_ = options.headless;
    screenshotCanvas_ = options.screenshotCanvas;
    BackendConfig config;
    config.headless = headless_;
    config.requireWindow = !headless_;
    config.window.width = options.width > 0 ? options.width : 540;
    config.window.height = options.height > 0 ? options.height : 960;
    // Pictures rasterised once are kept for the next start; a window shows itself at once and
    // takes its pictures as the workers finish them (headless frames wait for theirs).
    config.pictureCache = DataPaths::Cache() + "/pictures";
    config.asyncPictures = !headless_;
    headlessWidth_ = config.window.width;
    headlessHeight_ = config.window.height;
    // The sound device opens once the window shows something.
    config.audio = false;
    // Headless, the canvas is drawn as the window of that size would show it.
    config.headlessWidth = headlessWidth_;
    config.headlessHeight = headlessHeight_;
    ApplySafeArea(options);
    if (!backend_.Init(config)) return false;
    if (!headless_ && ShowSplash()) StartupMarks::FrameShown();
    backend_.OpenAudio();
    SDL_Window* window = backend_.GetWindow().Sdl();
    if (window) {
        SDL_StopTextInput(); // on until a text field takes focus
        input_.SetWindow(window);
        input_.OpenSensors();
    }
    scene_ = std::make_unique<ui::SceneRenderer>(backend_.GetRenderer());

    input::EventSystem& es = input::EventSystem::Ensure();
    ui::InstallHitTest();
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
    while (SDL_PollEvent(&e)) {
        // The window shown again, resized or uncovered needs its picture whether or not it changed.
        if (e.type == SDL_WINDOWEVENT) eventsArrived_ = true;
        if (!input_.Handle(e, world)) open = false;
    }
    return open;
}

void DefaultFrontend::Render() {
    if (scene_) scene_->Render();
    shownSignature_ = 0; // unknown: the next still frame is compared afresh
}

bool DefaultFrontend::RenderIfChanged(bool force) {
    if (!scene_) return false;
    const bool events = std::exchange(eventsArrived_, false);
    if (force) {
        Render();
        return true;
    }
    const uint64_t signature = scene_->Signature();
    if (!events && signature == shownSignature_) return false;
    scene_->Render();
    shownSignature_ = signature;
    return true;
}

bool DefaultFrontend::FinishBackgroundWork() {
    render::Renderer& r = backend_.GetRenderer();
    if (!r.IsReady()) return false;
    render::TextureCache& pictures = r.Textures();
    // A picture that came in changes the frame even when the scene did not move.
    if (pictures.Pump() > 0) eventsArrived_ = true;
    return pictures.Pending() > 0;
}

bool DefaultFrontend::ShowSplash() {
    render::Renderer& r = backend_.GetRenderer();
    SDL_Renderer* sdl = r.Sdl();
    if (!r.IsReady() || !sdl) return false;
    const Splash& splash = GetSplash();
    r.SetBarColor(splash.background);
    // Straight into the window, at its own pixels: no canvas to fill and scale for one still picture.
    SDL_Texture* target = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, nullptr);
    render::Letterbox box = r.CurrentLetterbox();
    if (!target) {
        // Without a canvas texture the window is drawn in canvas units (a logical size).
        box.scale = 1;
        box.area = {0, 0, float(render::kCanvasWidth), float(render::CanvasHeight())};
    }
    const Color c = splash.background;
    SDL_SetRenderDrawColor(sdl, Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), 255);
    SDL_RenderClear(sdl);
    if (!splash.picture.empty() && splash.size.x > 0 && splash.size.y > 0) {
        render::TextureCache& pictures = r.Textures();
        const Vec2 native = pictures.NativeSize(splash.picture);
        if (native.x > 0 && native.y > 0) {
            const float fit = std::min(splash.size.x / native.x, splash.size.y / native.y) * box.scale;
            const float w = native.x * fit, h = native.y * fit;
            const int pw = int(std::ceil(w)), ph = int(std::ceil(h));
            // This one frame waits for its picture (read back from the disk cache after the first run).
            const bool async = pictures.IsAsync();
            pictures.SetAsync(false);
            const render::Texture* picture = pictures.Get(splash.picture, pw, ph);
            pictures.SetAsync(async);
            // The first screen may ask for it at canvas pixels: have the workers start on that now.
            if (box.scale != 1)
                pictures.Get(splash.picture, int(std::ceil(w / box.scale)), int(std::ceil(h / box.scale)));
            if (picture && picture->Sdl() && !picture->IsPlaceholder()) {
                SDL_FRect dst{box.area.x + splash.centre.x * box.area.w - w / 2,
                              box.area.y + splash.centre.y * box.area.h - h / 2, w, h};
                SDL_RenderCopyF(sdl, picture->Sdl(), nullptr, &dst);
            }
        }
    }
    SDL_RenderPresent(sdl);
    SDL_SetRenderTarget(sdl, target);
    return true;
}

bool DefaultFrontend::ShowFirstFrame() {
    if (!scene_) return false;
    render::Renderer& r = backend_.GetRenderer();
    if (r.IsReady() && r.Textures().IsAsync()) {
        // Drawing once asks for the pictures; those read back from the disk cache (or small enough
        // to rasterise quickly) make it into the first frame, the rest follow as they come in.
        scene_->Signature();
        const auto deadline = std::chrono::steady_clock::now() + kFirstFramePictureWait;
        while (r.Textures().Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            r.Textures().Pump();
        }
        r.Textures().Pump();
    }
    return RenderIfChanged(true);
}

int DefaultFrontend::DisplayRate() const {
    SDL_Window* window = const_cast<Backend&>(backend_).GetWindow().Sdl();
    if (!window) return 0;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void DefaultFrontend::WaitForEvent(double seconds) {
    if (headless_) return;
    SDL_WaitEventTimeout(nullptr, std::max(1, int(seconds * 1000)));
}

bool DefaultFrontend::SaveScreenshot(const std::string& pngPath) {
    render::Renderer& renderer = backend_.GetRenderer();
    if (!renderer.IsReady()) return false;
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(pngPath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (screenshotCanvas_) return renderer.SaveScreenshot(pngPath);
    // The window's pixels: its drawable size, or for a headless run the window size it was given.
    int w = headlessWidth_, h = headlessHeight_;
    if (SDL_Window* window = backend_.GetWindow().Sdl()) SDL_GetWindowSizeInPixels(window, &w, &h);
    return renderer.SaveScreenshot(pngPath, w, h);
}

void DefaultFrontend::Shutdown() {
    if (input::EventSystem* es = input::EventSystem::Instance) es->textInputHook = nullptr;
    scene_.reset();
    input_.Close();
    backend_.Shutdown();
}

void InstallDefaultFrontend() {
    SetFrontendFactory([](const Options&) { return std::make_unique<DefaultFrontend>(); });
}

} // namespace engine::app
