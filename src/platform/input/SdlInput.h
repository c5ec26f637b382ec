#pragma once
// Feeds SDL's events to the input layer: mouse and touch to the event system as one pointer stream
// (the mouse is pointer -1, fingers 0 to 9; SDL's mouse events made up from touches are ignored, and the
// other way round), typed text and Backspace/Enter to the focused text field, Escape and Android's back
// key to Input::OnBack, the accelerometer (when present) to Input::acceleration, the S key to a shake
// (unless a text field has focus), and going to the background or being minimised to World::Pause.
#include "platform/core/Math.h"

#include <SDL.h>

namespace engine {
class World;
}

namespace engine::input {

class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // The window whose points events report (none when headless).
    void SetWindow(SDL_Window* window) { window_ = window; }
    // Opens the first accelerometer, when the device has one.
    void OpenSensors();
    void Close();

    // Once per frame, before the events: reads the accelerometer.
    void Update();
    // Returns false when the player closed the window.
    bool Handle(const SDL_Event& e, World& world);

    Vec2 WindowToCanvas(Vec2 windowPoint) const;
    Vec2 CanvasToWindow(Vec2 canvasPoint) const;
    bool paused() const { return paused_; }

private:
    int FingerSlot(SDL_FingerID id, bool create);
    void SetPaused(World& world, bool paused);
    void CancelPointers();

    SDL_Window* window_ = nullptr;
    SDL_Sensor* accel_ = nullptr;
    bool sensorSubsystem_ = false;
    SDL_FingerID fingers_[10] = {};
    bool fingerUsed_[10] = {};
    bool paused_ = false;
};

} // namespace engine::input
