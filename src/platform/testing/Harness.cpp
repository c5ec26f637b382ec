/*
 * Builds a world on a virtual clock with its own data folder and drives it frame by frame.
 * Construction also sets process-wide state, such as the data path, the preferences, the random
 * seed and the current harness, and runs the boot function last; the destructor tears the world
 * down before it resets or deletes what the world may still use. RunFor and RunUntil choose a step
 * length and hand it to Tick, which moves the clock and the world together. Taps, the back key,
 * text and screenshots are forwarded to the plugged-in handlers and give false when there is none.
 */
#include "platform/testing/Harness.h"

#include "platform/core/AppInfo.h"
#include "platform/core/DataPaths.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/services/DeviceIdFile.h"
#include "platform/storage/Preferences.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <limits>

namespace engine::harness {

namespace fs = std::filesystem;

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : options_(std::move(options)) {
    if (AppInfo::Env("LOG") == "debug")
        Log::SetLevel(LogLevel::Debug);
    else
        Log::SetLevel(LogLevel::Warning);
    Log::ResetCounters();

    if (options_.dataDir.empty()) {
        // mkdtemp writes the generated letters over the X's in place, so it needs a writable
        // string of our own.
        std::string tmpl = (fs::temp_directory_path() / (AppInfo::Get().command + "-test-XXXXXX")).string();
        if (char* made = mkdtemp(tmpl.data())) {
            dataDir_ = made;
            ownsDataDir_ = true;
        } else {
            // The fallback folder has a fixed name that other runs share, so it is not marked as
            // owned and the destructor leaves it in place.
            dataDir_ = (fs::temp_directory_path() / (AppInfo::Get().command + "-test")).string();
            std::error_code ec;
            fs::create_directories(dataDir_, ec);
        }
    } else {
        dataDir_ = options_.dataDir;
        // A folder that cannot be made is the test's to see (the stores log it); never an exception.
        std::error_code ec;
        fs::create_directories(dataDir_, ec);
    }
    DataPaths::Set(dataDir_);
    Preferences::ResetForTests();
    services::DeviceIdFile::Install();
    Random::Seed(options_.seed);
    Random::ClearForced();

    auto clock = std::make_unique<VirtualClock>();
    // The world takes ownership of the clock; this plain pointer stays usable only as long as
    // world_ does.
    clock_ = clock.get();
    world_ = std::make_unique<World>(std::move(clock));
    savedMaxDelta_ = Time::maximumDeltaTime();
    current_ = this;
    // Boot comes last so that it can already use Current(), world() and the data folder.
    if (options_.boot) options_.boot();
}

Harness::~Harness() {
    // The world goes first, while the data folder still exists and this harness is still the
    // current one.
    world_.reset();
    Preferences::ResetForTests();
    Device::ResetForTests();
    Random::ClearForced();
    Time::SetMaximumDeltaTime(savedMaxDelta_);
    // A harness built later may have taken over as current, and must stay so.
    if (current_ == this) current_ = nullptr;
    if (ownsDataDir_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

void Harness::Tick(double seconds) {
    // The clock moves before the world ticks, so the frame runs at its new time.
    clock_->Advance(seconds);
    world_->TickWith(seconds);
    ++framesRun_;
}

void Harness::Step(int frames) {
    Time::SetMaximumDeltaTime(savedMaxDelta_);
    for (int i = 0; i < frames; ++i)
        Tick(options_.frameSeconds);
}

// Seconds of unscaled time that can pass in one jump without skipping anything that wants frames.
double Harness::IdleSecondsAhead() const {
    // A component waiting for its Start (or a scene loading) gets a frame of its own first: what it
    // starts then is timed from that frame, not from the end of a jump over the idle time.
    if (world_->HasSceneWork()) return 0;
    return world_->SecondsUntilWork();
}

void Harness::RunFor(double seconds) {
    double remaining = seconds;
    // Repeated subtraction leaves rounding dust, and the tolerance keeps that from costing an
    // extra frame. With 1/60 s frames, 0.04 s runs as two full frames and one of about 0.0067 s.
    while (remaining > 1e-9) {
        double step = options_.frameSeconds;
        if (options_.fastForward) {
            double idle = IdleSecondsAhead();
            // Land just on the due time so the waiting thing runs in this frame.
            if (idle > step) step = idle;
            // The frame's delta limit has to be at least as large as the jump, or the world would
            // see less time pass than the clock did.
            Time::SetMaximumDeltaTime(float(std::max<double>(step, savedMaxDelta_)));
        } else {
            Time::SetMaximumDeltaTime(savedMaxDelta_);
        }
        step = std::min(step, remaining);
        Tick(step);
        remaining -= step;
    }
    Time::SetMaximumDeltaTime(savedMaxDelta_);
}

WaitResult Harness::RunUntil(const std::function<bool()>& condition, double timeoutSeconds,
                             std::string_view what) {
    double waited = 0;
    // The condition is tested before the first frame and again after the last one, so one that
    // already holds costs no frame and one met just at the timeout still succeeds.
    while (!condition()) {
        if (waited >= timeoutSeconds) {
            return {false, fmt::format("timed out after {} s waiting for: {}", timeoutSeconds, what)};
        }
        double before = Time::unscaledTimeAsDouble();
        double step = options_.frameSeconds;
        if (options_.fastForward) {
            double idle = IdleSecondsAhead();
            // A jump stops at the timeout: with 5 s allowed, 4.9 s waited and 3 s idle, the step
            // is 0.1 s.
            if (idle > step) step = std::min(idle, timeoutSeconds - waited);
            Time::SetMaximumDeltaTime(float(std::max<double>(step, savedMaxDelta_)));
        }
        // The floor keeps time moving when the rest of the timeout is almost nothing; a zero step
        // would loop without end.
        Tick(std::max(step, 1e-6));
        Time::SetMaximumDeltaTime(savedMaxDelta_);
        waited += Time::unscaledTimeAsDouble() - before;
    }
    return {};
}

GameObject* Harness::Find(std::string_view path) const {
    return GameObject::FindByPath(path);
}

bool Harness::Tap(std::string_view path) {
    GameObject* g = Find(path);
    if (!g) {
        Log::Warn("tap: no object at '{}'", path);
        return false;
    }
    return Tap(*g);
}

bool Harness::Tap(GameObject& object) {
    return tapHandler && tapHandler(object);
}
bool Harness::PressBack() {
    return backHandler && backHandler();
}
bool Harness::TypeText(const std::string& utf8) {
    return textHandler && textHandler(utf8);
}
bool Harness::Screenshot(const std::string& pngPath) {
    return screenshotHandler && screenshotHandler(pngPath);
}

} // namespace engine::harness
