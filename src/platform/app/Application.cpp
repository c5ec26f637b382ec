#include "platform/app/Application.h"

#include "platform/app/Frontend.h"
#include "platform/app/StartupMarks.h"
#include "platform/core/AppInfo.h"
#include "platform/core/DataPaths.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/services/DeviceIdFile.h"
#include "platform/storage/Preferences.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

namespace engine::app {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int signal) {
    g_stopSignal = signal;
}

// Ctrl+C and a polite kill end the run like closing the window does.
void InstallStopSignals() {
    g_stopSignal = 0;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

Splash& SplashStorage() {
    static Splash s;
    return s;
}

FrontendFactory& Factory() {
    static FrontendFactory f;
    return f;
}

} // namespace

void SetSplash(Splash splash) {
    SplashStorage() = std::move(splash);
}

const Splash& GetSplash() {
    return SplashStorage();
}

void Frontend::WaitForEvent(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, seconds)));
}

void SetFrontendFactory(FrontendFactory factory) {
    Factory() = std::move(factory);
}

int Run(const Options& options, const std::function<void()>& boot) {
    StartupMarks::Reach("run");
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

    StartupMarks::Reach("front-end-ready");
    if (boot) boot();
    StartupMarks::Reach("booted");
    // The window shows the start-up scene (the loading screen) at once: what the components do as
    // they start (reading the player's data, making sounds) comes after the first picture.
    if (!virtualClock && frontend->ShowFirstFrame()) StartupMarks::FrameShown();

    InstallStopSignals();
    Log::Debug("running; SIGINT and SIGTERM stop the run");
    const int displayRate = frontend->DisplayRate();

    constexpr double kFrame = 1.0 / 60.0;
    // Headless, the longest jump of the virtual clock in one frame: components that poll the time in
    // Update still see it move in steps of at most this.
    constexpr double kLongestJump = 0.25;
    // Windowed and still, the longest sleep between two looks at the world.
    constexpr double kLongestSleep = 0.1;
    // Still but with pictures coming in from the workers: how soon to look for them.
    constexpr double kBackgroundPoll = 0.004;
    bool screenshotDone = options.screenshot.empty();
    int exitCode = 0;
    auto frameStart = std::chrono::steady_clock::now();
    while (!world.QuitRequested()) {
        if (g_stopSignal) {
            Log::Info("stopping on signal {}", int(g_stopSignal));
            break;
        }
        if (!frontend->PumpEvents(world)) break;
        const bool background = frontend->FinishBackgroundWork();
        if (virtualClock) {
            double step = kFrame;
            if (!world.HasSceneWork())
                step = std::max(step, std::min(world.SecondsUntilWork(), kLongestJump));
            // Land on the moments asked for rather than past them.
            const double now = Time::unscaledTimeAsDouble();
            for (double target : {screenshotDone ? -1.0 : options.screenshotAfter, options.quitAfter})
                if (target > now && step > kFrame) step = std::max(kFrame, std::min(step, target - now));
            virtualClock->Advance(step);
        }
        world.Tick();

        const double t = Time::unscaledTimeAsDouble();
        const bool wantScreenshot = !screenshotDone && t >= options.screenshotAfter;
        const bool moving = world.HasSceneWork() || world.SecondsUntilWork() <= 0;
        bool shown = false;
        if (virtualClock) {
            // Nothing is drawn headless unless pixels are asked for.
            if (wantScreenshot) frontend->Render();
        } else {
            shown = frontend->RenderIfChanged(moving || wantScreenshot);
            if (shown) StartupMarks::FrameShown();
        }
        Preferences::Flush();

        if (wantScreenshot) {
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
            if (shown || moving) {
                // Pace to the display (vertical sync stays off), or slower when the game asks for less.
                int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
                if (displayRate > 0) fps = std::min(fps, displayRate);
                auto next = frameStart + std::chrono::microseconds(1000000 / fps);
                auto now = std::chrono::steady_clock::now();
                if (next > now) std::this_thread::sleep_for(next - now);
                frameStart = std::max(next, now);
            } else {
                // Still: sleep until input arrives or the next thing is due.
                frontend->WaitForEvent(
                    std::min(world.SecondsUntilWork(), background ? kBackgroundPoll : kLongestSleep));
                frameStart = std::chrono::steady_clock::now();
            }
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
