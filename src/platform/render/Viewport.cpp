/*
 * Chooses a canvas height for the window's shape, fits that canvas into the output as a centred
 * rectangle, and maps points between the two. The current height is one shared atomic value, set
 * separately: computing a letterbox neither reads nor changes it.
 */
#include "platform/render/Viewport.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine::render {

namespace {
// Relaxed access is enough because no other data is published together with this number.
std::atomic<int> currentHeight{kCanvasHeight};
} // namespace

int CanvasHeightFor(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return kCanvasHeight;
    // A 1440x3200 output gives 2400; a 1536x2048 one gives 1440, raised to 1920. Clamping happens
    // in double, so an extreme ratio cannot overflow the int.
    const double h = std::round(double(kCanvasWidth) * double(outputHeight) / double(outputWidth));
    return int(std::clamp(h, double(kCanvasHeight), double(kMaxCanvasHeight)));
}

int CanvasHeight() {
    return currentHeight.load(std::memory_order_relaxed);
}

void SetCanvasHeight(int height) {
    currentHeight.store(std::clamp(height, kCanvasHeight, kMaxCanvasHeight), std::memory_order_relaxed);
}

Letterbox ComputeLetterbox(int outputWidth, int outputHeight, int canvasWidth, int canvasHeight) {
    Letterbox box;
    box.outputWidth = outputWidth;
    box.outputHeight = outputHeight;
    if (canvasHeight == 0) canvasHeight = CanvasHeightFor(outputWidth, outputHeight);
    box.canvasWidth = canvasWidth;
    box.canvasHeight = canvasHeight;
    if (outputWidth <= 0 || outputHeight <= 0 || canvasWidth <= 0 || canvasHeight <= 0) {
        // The empty area is what makes OutputToCanvas return the origin instead of dividing by
        // zero.
        box.scale = 0;
        box.area = {0, 0, 0, 0};
        return box;
    }
    float sx = float(outputWidth) / float(canvasWidth);
    float sy = float(outputHeight) / float(canvasHeight);
    // The tighter side decides: a 1200x1920 output with a 1080x1920 canvas has ratios 1.11 and 1,
    // so the scale is 1 and 60 pixel bars stand left and right.
    box.scale = std::min(sx, sy);
    // The side that fits exactly keeps the full output size; the other is rounded and centred.
    float w = sx <= sy ? float(outputWidth) : std::round(canvasWidth * box.scale);
    float h =
        sx <= sy ? std::min(float(outputHeight), std::round(canvasHeight * box.scale)) : float(outputHeight);
    // Flooring keeps the corner on a whole pixel; an odd leftover puts the extra pixel on the
    // right or bottom.
    box.area = {std::floor((outputWidth - w) * 0.5f), std::floor((outputHeight - h) * 0.5f), w, h};
    return box;
}

Vec2 OutputToCanvas(const Letterbox& box, Vec2 output, int canvasWidth, int canvasHeight) {
    if (canvasWidth <= 0) canvasWidth = box.canvasWidth;
    if (canvasHeight <= 0) canvasHeight = box.canvasHeight;
    if (box.area.w <= 0 || box.area.h <= 0) return {0, 0};
    // Each axis divides by the rounded area rather than using box.scale, so the picture's edges
    // land exactly on the canvas edges.
    return {(output.x - box.area.x) * float(canvasWidth) / box.area.w,
            (output.y - box.area.y) * float(canvasHeight) / box.area.h};
}

Vec2 CanvasToOutput(const Letterbox& box, Vec2 canvas, int canvasWidth, int canvasHeight) {
    if (canvasWidth <= 0) canvasWidth = box.canvasWidth;
    if (canvasHeight <= 0) canvasHeight = box.canvasHeight;
    if (canvasWidth <= 0 || canvasHeight <= 0) return {0, 0};
    return {box.area.x + canvas.x * box.area.w / float(canvasWidth),
            box.area.y + canvas.y * box.area.h / float(canvasHeight)};
}

} // namespace engine::render
