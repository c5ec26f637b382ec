#pragma once
// The game's real front end: a 540 x 960 resizable window (or a headless canvas), the renderer with
// the scene renderer on top, SDL's events fed to the input layer, sound, and screenshots.
#include "platform/app/Application.h"
#include "platform/app/Backend.h"
#include "platform/input/SdlInput.h"

#include <memory>

namespace engine::ui {
class SceneRenderer;
}

namespace engine::app {

class DefaultFrontend final : public Frontend {
public:
    DefaultFrontend();
    ~DefaultFrontend() override;

    bool Init(const Options& options) override;
    bool PumpEvents(World& world) override;
    void Render() override;
    bool RenderIfChanged(bool force) override;
    bool FinishBackgroundWork() override;
    bool ShowFirstFrame() override;
    void WaitForEvent(double seconds) override;
    int DisplayRate() const override;
    bool SaveScreenshot(const std::string& pngPath) override;
    void Shutdown() override;

    render::Renderer& renderer() { return backend_.GetRenderer(); }

private:
    // The splash, straight after the window opened.
    bool ShowSplash();

    bool headless_ = false;
    bool screenshotCanvas_ = false;
    int headlessWidth_ = 0, headlessHeight_ = 0; // the window a headless run stands for
    bool eventsArrived_ = false;
    uint64_t shownSignature_ = 0;
    Backend backend_;
    std::unique_ptr<ui::SceneRenderer> scene_;
    input::SdlInput input_;
};

// Makes Run use DefaultFrontend (what it uses anyway when no other front end is set).
void InstallDefaultFrontend();

} // namespace engine::app
