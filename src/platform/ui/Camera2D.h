#pragma once
// The view of the world: an orthographic camera looking down the z axis. World objects (sprite
// renderers, world canvases, hit areas) are in world units, y up; the camera maps them to canvas units.
// With the default half-height of 9.6 world units one world unit is 100 canvas pixels. The zoom is set
// by the design height (1920): on a taller phone the world keeps its size on screen and more of it
// shows above and below.
// One camera per world (its position is its object's position); without one the default view is used.
#include "platform/core/Component.h"
#include "platform/ui/UiMath.h"

namespace engine::ui {

class Camera2D final : public Service<Camera2D> {
public:
    static constexpr float kDefaultOrthographicSize = 9.6f;

    float orthographicSize = kDefaultOrthographicSize; // half the design canvas height, in world units
    Color backgroundColor = Color::Hex(0x151a2e);      // what the frame is cleared to

    float PixelsPerUnit() const;

    // Through the current camera (or the default one).
    static Mat2D WorldToCanvasMatrix();
    static Vec2 WorldToCanvas(Vec3 world);
    static Vec3 CanvasToWorld(Vec2 canvas);
    static Color ClearColor();
};

} // namespace engine::ui
