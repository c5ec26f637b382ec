#pragma once
// The game's real front end: a 540 x 960 resizable window (or a headless canvas), the renderer with
// the scene renderer on top, SDL's events fed to the input layer, sound, and screenshots.
#include "platform/app/Application.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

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
    bool SaveScreenshot(const std::string& pngPath) override;
    void Shutdown() override;

    render::Renderer& renderer() { return renderer_; }

private:
    bool headless_ = false;
    bool ttf_ = false;
    Uint32 subsystems_ = 0;
    render::Window window_;
    render::Renderer renderer_;
    std::unique_ptr<ui::SceneRenderer> scene_;
    input::SdlInput input_;
};

// Makes Run use DefaultFrontend.
void InstallDefaultFrontend();

} // namespace engine::app
