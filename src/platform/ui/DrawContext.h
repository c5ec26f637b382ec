#pragma once
// What a graphic draws with: the renderer, the clip area for culling, scratch buffers that keep their
// memory between frames, and helpers that draw through a canvas-unit matrix (y up) by converting to
// the renderer's pixels (y down) in one place.
#include "platform/render/Geometry.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiMath.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

class DrawContext {
public:
    explicit DrawContext(render::Renderer& renderer) : renderer(renderer) {}

    render::Renderer& renderer;
    // Changes whenever the renderer (and with it its caches) is replaced.
    uint64_t epoch = 0;
    // The visible area in canvas units: the canvas, or the innermost clip.
    Rect visible = kCanvasRect;
    // Target pixels per canvas unit this frame (the renderer's pixel scale): texts and pictures are
    // made at their size in these pixels.
    float pixelScale = 1;
    // World units -> canvas units through the camera, for this frame.
    Mat2D worldToCanvas;

    struct Stats {
        int graphics = 0; // graphics drawn
        int sprites = 0;  // world sprites drawn
        int culled = 0;   // skipped as outside the visible area
    } stats;

    // Outside the visible area?
    bool Culled(const Mat2D& toCanvas, const Rect& local) const;
    // Size in target pixels of the rectangle's sides under the matrix (what a picture drawn over it
    // is rasterised at).
    Vec2 PixelSize(const Mat2D& toCanvas, const Rect& local) const;

    // A texture (or part of it: uv in fractions, y down) over the rectangle.
    void DrawTexture(const render::Texture* texture, const Mat2D& toCanvas, const Rect& local,
                     Rect uv = {0, 0, 1, 1}, Color tint = Color::White(), bool flipX = false,
                     bool flipY = false);
    // The picture revealed from 12 o'clock by `amount` of a full turn (a flat colour when texture is null).
    void DrawTextureRadial(const render::Texture* texture, const Mat2D& toCanvas, const Rect& local,
                           float amount, bool clockwise, Color tint);
    // A convex outline in local space (points in `points`), filled and/or stroked.
    void FillLocalPolygon(const Mat2D& toCanvas, const std::vector<Vec2>& local, Color fill, float strokeWidth,
                          Color stroke);

    std::vector<Vec2> points;
    std::vector<Vec2> renderPoints;
    render::Geometry geometry;
};

} // namespace engine::ui
