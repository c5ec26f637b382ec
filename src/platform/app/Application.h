#pragma once
// The game's frame loop around a World: picks the clock, opens the front end (window, input, audio),
// runs frames until asked to quit, and saves what must be saved on the way out.
#include "platform/app/Options.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace engine::app {

// What the player sees and touches. DefaultFrontend is the real one, used unless a factory says
// otherwise.
class Frontend {
public:
    virtual ~Frontend() = default;
    virtual bool Init(const Options& options) = 0;
    // Reads input; returns false once the player closed the window.
    virtual bool PumpEvents(World& world) = 0;
    virtual void Render() = 0;
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;
    virtual void Shutdown() {}
};

using FrontendFactory = std::function<std::unique_ptr<Frontend>(const Options&)>;
void SetFrontendFactory(FrontendFactory factory);

// Runs the game; `boot` registers the scenes and loads the system scene. Returns the exit code.
int Run(const Options& options, const std::function<void()>& boot);

} // namespace engine::app
