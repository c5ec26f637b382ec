/*
 * Derives one scale-and-shift matrix from the current camera; point mapping goes through it or its
 * inverse, so both directions agree.
 */
#include "platform/ui/Camera2D.h"

#include "platform/core/GameObject.h"

namespace engine::ui {

float Camera2D::PixelsPerUnit() const {
    // A zero, negative or tiny size would break the division, so the default half-height replaces
    // it.
    float size = orthographicSize > 1e-4f ? orthographicSize : kDefaultOrthographicSize;
    return kCanvasHeight * 0.5f / size;
}

Mat2D Camera2D::WorldToCanvasMatrix() {
    float ppu = kCanvasHeight * 0.5f / kDefaultOrthographicSize;
    Vec3 at{};
    if (Camera2D* cam = Instance) {
        ppu = cam->PixelsPerUnit();
        at = cam->transform().position();
    }
    // Puts the camera at the canvas origin: at x = 2 with 100 pixels per unit, world x = 3 lands
    // at 100.
    return {ppu, 0, 0, ppu, -at.x * ppu, -at.y * ppu};
}

Vec2 Camera2D::WorldToCanvas(Vec3 world) { return WorldToCanvasMatrix().Apply(world.xy()); }

Vec3 Camera2D::CanvasToWorld(Vec2 canvas) {
    Vec2 p = WorldToCanvasMatrix().Inverse().Apply(canvas);
    return {p.x, p.y, 0};
}

Color Camera2D::ClearColor() { return Instance ? Instance->backgroundColor : Color::Hex(0x151a2e); }

} // namespace engine::ui
