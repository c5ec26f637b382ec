#pragma once
// Runs the game without a window: a virtual clock, a fixed random seed and a fresh temporary data
// folder that is removed afterwards. A test steps frames, runs for some game time, or runs until a
// condition holds, and finds objects by path. The presentation layer plugs taps, the back key, typed
// text and screenshots into the seams below, so they go through the real input and render paths.
#include "platform/core/World.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace engine::harness {

struct WaitResult {
    bool ok = true;
    std::string message;
    explicit operator bool() const { return ok; }
};
inline std::ostream& operator<<(std::ostream& o, const WaitResult& r) { return o << r.message; }

class Harness {
public:
    struct Options {
        uint64_t seed = 20261223;
        double frameSeconds = 1.0 / 60.0;
        // Jump the clock over idle stretches (nothing animating, nothing polling every frame).
        bool fastForward = false;
        // Empty: a fresh temporary folder, removed with the harness. Otherwise used as it is and kept.
        std::string dataDir;
        // Runs once the world exists (the game's boot: registering scenes, loading the system scene).
        std::function<void()> boot;
    };

    Harness();
    explicit Harness(Options options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    static Harness* Current() { return current_; }

    World& world() { return *world_; }
    VirtualClock& clock() { return *clock_; }
    const std::string& DataDir() const { return dataDir_; }
    void SetFastForward(bool on) { options_.fastForward = on; }
    double FrameSeconds() const { return options_.frameSeconds; }

    // Advance exactly `frames` frames of the configured length.
    void Step(int frames = 1);
    // Advance `seconds` of real (unscaled) time; with fast-forward, idle time passes in big jumps.
    void RunFor(double seconds);
    // Advance until `condition` holds or `timeoutSeconds` of unscaled time have passed.
    WaitResult RunUntil(const std::function<bool()>& condition, double timeoutSeconds, std::string_view what);
    // Frames run since the harness started (real ticks, jumps count once).
    int64_t FramesRun() const { return framesRun_; }

    // An object by path from a scene root ("Lobby/Canvas/PlayButton"), active or not; null if absent.
    GameObject* Find(std::string_view path) const;

    // Seams for the presentation layer. Each returns false when nothing is plugged in or the action
    // could not happen (an object hidden or blocked by a canvas group cannot be tapped).
    std::function<bool(GameObject&)> tapHandler;
    std::function<bool()> backHandler;
    std::function<bool(const std::string&)> textHandler;
    std::function<bool(const std::string&)> screenshotHandler;

    bool Tap(std::string_view path);
    bool Tap(GameObject& object);
    bool PressBack();
    bool TypeText(const std::string& utf8);
    bool Screenshot(const std::string& pngPath);

private:
    void Tick(double seconds);
    double IdleSecondsAhead() const;

    static inline Harness* current_ = nullptr;
    Options options_;
    VirtualClock* clock_ = nullptr;
    std::unique_ptr<World> world_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    int64_t framesRun_ = 0;
    float savedMaxDelta_ = 0;
};

} // namespace engine::harness
