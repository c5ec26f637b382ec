#pragma once
// Window points (what mouse and touch events report) to canvas units and back, through the letter-box
// the render layer fits the 1080 x 1920 canvas into the window with. Points over the bars map outside
// the canvas rectangle.
#include "platform/core/Math.h"

namespace engine::input {

// windowSize: the window in screen points; outputSize: its drawable area in pixels (larger on a
// high-density screen).
Vec2 WindowToCanvas(Vec2 windowPoint, Vec2 windowSize, Vec2 outputSize);
Vec2 CanvasToWindow(Vec2 canvasPoint, Vec2 windowSize, Vec2 outputSize);

} // namespace engine::input
