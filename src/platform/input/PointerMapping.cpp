#include "platform/input/PointerMapping.h"

#include "platform/render/Viewport.h"

#include <cmath>

namespace engine::input {

namespace {
render::Letterbox BoxFor(Vec2 output) {
    return render::ComputeLetterbox(int(std::lround(output.x)), int(std::lround(output.y)));
}
} // namespace

// The canvas of a window follows the window's shape (see Viewport.h), so the centre of the canvas
// units is worked out from the same letter-box as the pixels, not from the last frame drawn.
Vec2 WindowToCanvas(Vec2 p, Vec2 windowSize, Vec2 outputSize) {
    if (windowSize.x <= 0 || windowSize.y <= 0) return {0, 0};
    Vec2 output{p.x * outputSize.x / windowSize.x, p.y * outputSize.y / windowSize.y};
    const render::Letterbox box = BoxFor(outputSize);
    Vec2 c = render::OutputToCanvas(box, output);
    return {c.x - float(box.canvasWidth) * 0.5f, float(box.canvasHeight) * 0.5f - c.y};
}

Vec2 CanvasToWindow(Vec2 p, Vec2 windowSize, Vec2 outputSize) {
    if (outputSize.x <= 0 || outputSize.y <= 0) return {0, 0};
    const render::Letterbox box = BoxFor(outputSize);
    Vec2 pixels{p.x + float(box.canvasWidth) * 0.5f, float(box.canvasHeight) * 0.5f - p.y};
    Vec2 output = render::CanvasToOutput(box, pixels);
    return {output.x * windowSize.x / outputSize.x, output.y * windowSize.y / outputSize.y};
}

} // namespace engine::input
