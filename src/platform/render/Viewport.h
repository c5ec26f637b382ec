#pragma once
// The logical portrait canvas, the shape it takes in a window, and how it is fitted into the window.
//
// Canvas coordinates are pixels of the logical canvas, y pointing DOWN from the top-left corner. The
// canvas is always 1080 wide. Its height follows the window: 1920 (the layouts' design height) on a
// 9:16 window and on any wider one (a tablet; the background fills the bars beside it), and up to 2520
// (21:9) on taller phones, so that a 19.5:9 or 20:9 phone is filled with no bars at all. Everything the
// render layer draws is given in these coordinates; the layers above convert from their own (y-up)
// world before calling in.
#include "platform/core/Math.h"

namespace engine::render {

constexpr int kCanvasWidth = 1080;
// The design height: what a 9:16 window shows, and the least height the canvas ever has.
constexpr int kCanvasHeight = 1920;
// The tallest canvas (a 21:9 phone); a still taller window gets bars above and below.
constexpr int kMaxCanvasHeight = 2520;

// The canvas height a window of this drawable size gets: 1080 * h / w, rounded, kept within
// [kCanvasHeight, kMaxCanvasHeight]. A window with no area gets the design height.
int CanvasHeightFor(int outputWidth, int outputHeight);

// The canvas height in use now. The renderer sets it as the window changes shape (a headless renderer
// from the output size it is given); without a renderer it is the design height.
int CanvasHeight();
void SetCanvasHeight(int height); // kept within [kCanvasHeight, kMaxCanvasHeight]
inline Vec2 CanvasSize() {
    return {float(kCanvasWidth), float(CanvasHeight())};
}

// The layers above place things in canvas units with y UP and the origin at the CENTRE; these are the
// only conversions between those units and the render layer's pixels.
inline Vec2 CentredToPixels(Vec2 p) {
    return {p.x + kCanvasWidth * 0.5f, float(CanvasHeight()) * 0.5f - p.y};
}
inline Vec2 PixelsToCentred(Vec2 p) {
    return {p.x - kCanvasWidth * 0.5f, float(CanvasHeight()) * 0.5f - p.y};
}

// Where the canvas lands inside a window's drawable area (in output pixels).
struct Letterbox {
    float scale = 1;     // output pixels per canvas pixel
    Rect area;           // the canvas picture inside the window, whole pixels; the rest are bars
    int outputWidth = 0; // the whole drawable area
    int outputHeight = 0;
    int canvasWidth = kCanvasWidth; // the canvas that was fitted
    int canvasHeight = kCanvasHeight;
};

// scale = min(w / canvas width, h / canvas height), picture centred, rounded to whole output pixels.
// A canvas height of 0 means the height this window's shape gets (CanvasHeightFor).
Letterbox ComputeLetterbox(int outputWidth, int outputHeight, int canvasWidth = kCanvasWidth,
                           int canvasHeight = 0);

// Output pixel -> canvas pixel and back. Points in the bars map outside [0, canvas size). A canvas size
// of 0 means the one the letter-box was computed for.
Vec2 OutputToCanvas(const Letterbox& box, Vec2 output, int canvasWidth = 0, int canvasHeight = 0);
Vec2 CanvasToOutput(const Letterbox& box, Vec2 canvas, int canvasWidth = 0, int canvasHeight = 0);

} // namespace engine::render
