/*
 * Converts shapes from a widget's y-up space to the renderer's y-down pixels. Each drawing helper
 * combines the widget's matrix with the canvas-to-render matrix, then picks a plain sprite, a
 * quad, a triangle fan or a polygon. The scratch buffers are shared, so their contents last only
 * until the next helper or caller refills them.
 */
#include "platform/ui/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

bool DrawContext::Culled(const Mat2D& toCanvas, const Rect& local) const {
    // Tests the box around the transformed rectangle, so a rotated widget near the edge can be
    // kept although none of it shows.
    return !Overlaps(BoundsOf(toCanvas, local), visible);
}

Vec2 DrawContext::PixelSize(const Mat2D& m, const Rect& local) const {
    // Measures the transformed sides as vectors, so position drops out and rotation does not
    // change the size.
    Vec2 ex = m.ApplyVector({local.w, 0}), ey = m.ApplyVector({0, local.h});
    return {ex.Length() * pixelScale, ey.Length() * pixelScale};
}

void DrawContext::DrawTexture(const render::Texture* texture, const Mat2D& toCanvas, const Rect& local,
                              Rect uv, Color tint, bool flipX, bool flipY) {
    if (!texture || tint.a <= 0) return;
    Mat2D r = CanvasToRenderMatrix() * toCanvas;
    if (r.AxisAligned()) {
        render::SpriteDraw d;
        // The y flip makes r.d negative for an upright widget, so the top edge is local.y +
        // local.h and the height is negated. With r.d = -1, ty = 960, y = 0 and h = 100, the
        // sprite starts at 860 and is 100 high.
        d.dest = {r.a * local.x + r.tx, r.d * (local.y + local.h) + r.ty, r.a * local.w, -r.d * local.h};
        d.uv = uv;
        d.tint = tint;
        d.flipX = flipX;
        d.flipY = flipY;
        renderer.DrawSprite(texture, d);
        return;
    }
    float u0 = uv.x, u1 = uv.x + uv.w, v0 = uv.y, v1 = uv.y + uv.h;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Corners run from top left through top right, bottom right and bottom left; the uvs below
    // must keep that order.
    std::array<Vec2, 4> corners = {r.Apply({local.x, local.y + local.h}),
                                   r.Apply({local.x + local.w, local.y + local.h}),
                                   r.Apply({local.x + local.w, local.y}), r.Apply({local.x, local.y})};
    std::array<Vec2, 4> uvs = {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}};
    renderer.DrawQuad(texture, corners, uvs, tint);
}

void DrawContext::DrawTextureRadial(const render::Texture* texture, const Mat2D& toCanvas, const Rect& local,
                                    float amount, bool clockwise, Color tint) {
    if (tint.a <= 0 || local.w <= 0 || local.h <= 0) return;
    amount = Clamp01(amount);
    if (amount <= 0) return;
    // A full turn needs no fan. Without a texture it must go on, since DrawTexture draws nothing
    // for null.
    if (amount >= 1 && texture) {
        DrawTexture(texture, toCanvas, local, {0, 0, 1, 1}, tint);
        return;
    }
    // The fan is made y-down around the origin and turned into this widget's y-up space.
    const float hw = local.w * 0.5f, hh = local.h * 0.5f;
    const Vec2 c{local.x + hw, local.y + hh};
    render::Geometry::RadialFillPoints({0, 0}, hw, hh, amount, clockwise, points);
    Mat2D r = CanvasToRenderMatrix() * toCanvas;
    SDL_Color col = render::ToSdlColor(tint);
    geometry.Clear();
    for (Vec2 fan : points) {
        Vec2 p{c.x + fan.x, c.y - fan.y};
        Vec2 q = r.Apply(p);
        // v runs downwards, so the top edge of the rectangle gets 0 and the bottom edge 1.
        SDL_FPoint uv{(p.x - local.x) / local.w, 1.0f - (p.y - local.y) / local.h};
        geometry.vertices.push_back(SDL_Vertex{SDL_FPoint{q.x, q.y}, col, uv});
    }
    // Every triangle shares point 0: four points give (0, 1, 2) and (0, 2, 3).
    for (int i = 1; i + 1 < int(geometry.vertices.size()); ++i) {
        geometry.indices.push_back(0);
        geometry.indices.push_back(i);
        geometry.indices.push_back(i + 1);
    }
    renderer.DrawGeometry(geometry, texture);
}

void DrawContext::FillLocalPolygon(const Mat2D& toCanvas, const std::vector<Vec2>& local, Color fill,
                                   float strokeWidth, Color stroke) {
    if (local.size() < 3) return;
    Mat2D r = CanvasToRenderMatrix() * toCanvas;
    // Callers may pass `points` as the outline, so the converted copy needs its own buffer.
    renderPoints.clear();
    for (Vec2 p : local)
        renderPoints.push_back(r.Apply(p));
    if (fill.a > 0) renderer.FillPolygon(renderPoints, fill);
    if (strokeWidth > 0 && stroke.a > 0) {
        // The mean scale of both axes: 2 by 8 gives 4. The y flip makes the determinant negative,
        // hence fabs.
        float scale = std::sqrt(std::fabs(r.Determinant()));
        renderer.StrokePolygon(renderPoints, strokeWidth * scale, stroke, true);
    }
}

} // namespace engine::ui
