#include "platform/app/Application.h"

#include "platform/core/AppInfo.h"
#include "platform/core/DataPaths.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/storage/Preferences.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace engine::app {

namespace {

FrontendFactory& Factory() {
    static FrontendFactory f;
    return f;
}

// A plain window that only clears, for when no presentation layer is linked in.
class BareFrontend : public Frontend {
public:
    bool Init(const Options& o) override {
        headless_ = o.headless;
        if (headless_) return true;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error("could not start video: {}", SDL_GetError());
            return false;
        }
        window_ = SDL_CreateWindow(AppInfo::Get().title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, o.width, o.height, SDL_WINDOW_RESIZABLE);
        if (!window_) {
            Log::Error("could not open a window: {}", SDL_GetError());
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        return true;
    }
    bool PumpEvents(World&) override {
        if (headless_) return true;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return false;
        return true;
    }
    void Render() override {
        if (!renderer_) return;
        SDL_SetRenderDrawColor(renderer_, 24, 32, 64, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
    }
    bool SaveScreenshot(const std::string&) override { return false; }
    void Shutdown() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        renderer_ = nullptr;
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

private:
    bool headless_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace

void SetFrontendFactory(FrontendFactory factory) {
    Factory() = std::move(factory);
}

int Run(const Options& options, const std::function<void()>& boot) {
    Log::SetLevel(options.verbose ? LogLevel::Debug : LogLevel::Info);
    if (!DataPaths::Init(options.dataDir)) {
        Log::Error("no usable data folder; progress cannot be kept, so the game will not start");
        return 1;
    }
    const AppInfo& app = AppInfo::Get();
    Log::OpenFile(DataPaths::File(app.logFile));
    Log::Info("{} {} starting; data folder {}", app.title, Device::ApplicationVersion(), DataPaths::Root());

    uint64_t seed =
        options.seed ? *options.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::Seed(seed);

    std::unique_ptr<IClock> clock;
    VirtualClock* virtualClock = nullptr;
    if (options.headless) {
        auto vc = std::make_unique<VirtualClock>();
        virtualClock = vc.get();
        clock = std::move(vc);
    } else {
        clock = std::make_unique<SystemClock>();
    }
    World world(std::move(clock));

    std::unique_ptr<Frontend> frontend = Factory() ? Factory()(options) : nullptr;
    if (!frontend) frontend = std::make_unique<BareFrontend>();
    if (!frontend->Init(options)) {
        Log::Error("the game's front end could not start");
        frontend->Shutdown();
        return 1;
    }

    if (boot) boot();

    bool screenshotDone = options.screenshot.empty();
    int exitCode = 0;
    auto frameStart = std::chrono::steady_clock::now();
    while (!world.QuitRequested()) {
        if (!frontend->PumpEvents(world)) break;
        if (virtualClock) virtualClock->Advance(1.0 / 60.0);
        world.Tick();
        frontend->Render();
        Preferences::Flush();

        double t = Time::unscaledTimeAsDouble();
        if (!screenshotDone && t >= options.screenshotAfter) {
            screenshotDone = true;
            if (frontend->SaveScreenshot(options.screenshot)) {
                Log::Info("saved a screenshot to {}", options.screenshot);
            } else {
                Log::Error("could not save a screenshot to {}", options.screenshot);
                exitCode = 1;
            }
            break;
        }
        if (options.quitAfter >= 0 && t >= options.quitAfter) break;

        if (!virtualClock) {
            // Pace to the target frame rate (vertical sync stays off).
            int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
            auto next = frameStart + std::chrono::microseconds(1000000 / fps);
            auto now = std::chrono::steady_clock::now();
            if (next > now) std::this_thread::sleep_for(next - now);
            frameStart = std::max(next, now);
        }
    }
    world.Quit();
    Preferences::Flush();
    frontend->Shutdown();
    Log::Info("{} stopped", app.title);
    Log::CloseFile();
    return exitCode;
}

} // namespace engine::app
