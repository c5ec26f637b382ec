#pragma once
// Window points (what mouse and touch events report) to canvas units and back, through the letter-box
// the render layer fits the canvas into the window with (1080 wide, as tall as the window's shape
// asks, see render/Viewport.h). Points over the bars map outside the canvas rectangle.
#include "platform/core/Math.h"

namespace engine::input {

// windowSize: the window in screen points; outputSize: its drawable area in pixels (larger on a
// high-density screen).
Vec2 WindowToCanvas(Vec2 windowPoint, Vec2 windowSize, Vec2 outputSize);
Vec2 CanvasToWindow(Vec2 canvasPoint, Vec2 windowSize, Vec2 outputSize);

} // namespace engine::input
