#include "platform/app/Application.h"

#include "platform/app/Frontend.h"
#include "platform/core/AppInfo.h"
#include "platform/core/DataPaths.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/services/DeviceIdFile.h"
#include "platform/storage/Preferences.h"

#include <chrono>
#include <thread>

namespace engine::app {

namespace {

FrontendFactory& Factory() {
    static FrontendFactory f;
    return f;
}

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
    services::DeviceIdFile::Install();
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
    if (!frontend) frontend = std::make_unique<DefaultFrontend>();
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
