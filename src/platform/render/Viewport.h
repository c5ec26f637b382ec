#pragma once
// The logical portrait canvas and how it is letter-boxed into a window.
//
// Canvas coordinates are pixels of the 1080 x 1920 canvas, y pointing DOWN from the top-left corner.
// Everything the render layer draws is given in these coordinates; the layers above convert from their
// own (y-up) world before calling in.
#include "platform/core/Math.h"

namespace engine::render {

constexpr int kCanvasWidth = 1080;
constexpr int kCanvasHeight = 1920;

// The layers above place things in canvas units with y UP and the origin at the CENTRE; these are the
// only conversions between those units and the render layer's pixels.
inline Vec2 CentredToPixels(Vec2 p) {
    return {p.x + kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - p.y};
}
inline Vec2 PixelsToCentred(Vec2 p) {
    return {p.x - kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - p.y};
}

// Where the canvas lands inside a window's drawable area (in output pixels).
struct Letterbox {
    float scale = 1;     // output pixels per canvas pixel
    Rect area;           // the canvas picture inside the window, whole pixels; the rest are bars
    int outputWidth = 0; // the whole drawable area
    int outputHeight = 0;
};

// scale = min(w / 1080, h / 1920), picture centred, rounded to whole output pixels.
Letterbox ComputeLetterbox(int outputWidth, int outputHeight, int canvasWidth = kCanvasWidth,
                           int canvasHeight = kCanvasHeight);

// Output pixel -> canvas pixel and back. Points in the bars map outside [0, canvas size).
Vec2 OutputToCanvas(const Letterbox& box, Vec2 output, int canvasWidth = kCanvasWidth,
                    int canvasHeight = kCanvasHeight);
Vec2 CanvasToOutput(const Letterbox& box, Vec2 canvas, int canvasWidth = kCanvasWidth,
                    int canvasHeight = kCanvasHeight);

} // namespace engine::render
