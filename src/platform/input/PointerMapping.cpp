#include "platform/input/PointerMapping.h"

#include "platform/render/Viewport.h"

#include <cmath>

namespace engine::input {

namespace {
render::Letterbox BoxFor(Vec2 output) {
    return render::ComputeLetterbox(int(std::lround(output.x)), int(std::lround(output.y)));
}
} // namespace

Vec2 WindowToCanvas(Vec2 p, Vec2 windowSize, Vec2 outputSize) {
    if (windowSize.x <= 0 || windowSize.y <= 0) return {0, 0};
    Vec2 output{p.x * outputSize.x / windowSize.x, p.y * outputSize.y / windowSize.y};
    return render::PixelsToCentred(render::OutputToCanvas(BoxFor(outputSize), output));
}

Vec2 CanvasToWindow(Vec2 p, Vec2 windowSize, Vec2 outputSize) {
    if (outputSize.x <= 0 || outputSize.y <= 0) return {0, 0};
    Vec2 output = render::CanvasToOutput(BoxFor(outputSize), render::CentredToPixels(p));
    return {output.x * windowSize.x / outputSize.x, output.y * windowSize.y / outputSize.y};
}

} // namespace engine::input
