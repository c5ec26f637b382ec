#pragma once
// The game's frame loop around a World: picks the clock, opens the front end (window, input, audio),
// runs frames until asked to quit, and saves what must be saved on the way out.
#include "platform/app/Options.h"
#include "platform/core/Math.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace engine::app {

// What a window shows the moment it opens, before the program has built anything: a colour and at
// most one picture (read from the disk cache of pictures when it is there). The program sets it
// before Run, to match the first screen it builds.
struct Splash {
    Color background{0, 0, 0, 1};
    std::string picture;     // under the asset folder; empty: the colour only
    Vec2 centre{0.5f, 0.5f}; // of the picture, in fractions of the canvas (0, 0 = top left)
    Vec2 size{0, 0};         // the box the picture is fitted into, keeping its aspect (canvas pixels)
};
void SetSplash(Splash splash);
const Splash& GetSplash();

// What the player sees and touches. DefaultFrontend is the real one, used unless a factory says
// otherwise.
class Frontend {
public:
    virtual ~Frontend() = default;
    virtual bool Init(const Options& options) = 0;
    // Reads input; returns false once the player closed the window.
    virtual bool PumpEvents(World& world) = 0;
    virtual void Render() = 0;
    // Draws and shows a frame when it would look different from the last one shown, or when forced
    // (something is animating). True when a frame was shown.
    virtual bool RenderIfChanged(bool /*force*/) {
        Render();
        return true;
    }
    // Draws and shows the first frame, straight after the start-up scene is built and before its
    // components start, giving the pictures it asks for a moment to come in. True when shown.
    virtual bool ShowFirstFrame() { return RenderIfChanged(true); }
    // Takes in what finished off the main thread (pictures rasterised by workers). True while more
    // of that work is still running, so the loop looks again soon instead of sleeping long.
    virtual bool FinishBackgroundWork() { return false; }
    // Sleeps until input arrives or `seconds` have passed.
    virtual void WaitForEvent(double seconds);
    // Frames a second the display shows (0 when unknown).
    virtual int DisplayRate() const { return 0; }
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;
    virtual void Shutdown() {}
};

using FrontendFactory = std::function<std::unique_ptr<Frontend>(const Options&)>;
void SetFrontendFactory(FrontendFactory factory);

// Runs the game; `boot` registers the scenes and loads the system scene. Returns the exit code.
//
// Windowed, a frame is drawn only when something moves or changes, paced to the display's rate; in
// between the loop sleeps until input arrives or the next routine, delayed call or tween is due.
// Headless, nothing is drawn unless a screenshot is asked for, and the virtual clock jumps over idle
// stretches, so a run goes as fast as its work allows. SIGTERM and SIGINT stop either cleanly (exit
// code 0), after the components' quit hooks and the preferences are written.
int Run(const Options& options, const std::function<void()>& boot);

} // namespace engine::app
