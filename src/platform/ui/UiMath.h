#pragma once
// Geometry of the user interface.
//
// CANVAS UNITS: every screen position in this layer is in pixels of the logical canvas, y pointing UP,
// origin at the CENTRE of the canvas. The canvas is 1080 wide and 1920 high on a 9:16 screen (the
// top-left corner is then (-540, 960)); on a taller phone it grows in height (up to 2520, see
// render/Viewport.h), so screen canvases get taller: what is anchored to the top or the bottom follows
// that edge and what is centred stays centred. The render layer below draws in the same pixels but
// y-down from the top-left corner; CanvasToRender and RenderToCanvas are the only places that convert
// between the two.
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/render/Viewport.h"

#include <cmath>

namespace engine::ui {

constexpr float kCanvasWidth = 1080;
// The design height the layouts are made for (a 9:16 screen).
constexpr float kCanvasHeight = 1920;
// The canvas height on the screen in use now: kCanvasHeight or more.
inline float CanvasHeight() { return float(render::CanvasHeight()); }
inline Vec2 CanvasSize() { return {kCanvasWidth, CanvasHeight()}; }

inline Vec2 CanvasToRender(Vec2 p) { return render::CentredToPixels(p); }
inline Vec2 RenderToCanvas(Vec2 p) { return render::PixelsToCentred(p); }
// The design canvas (1080 x 1920) as a rectangle in canvas units.
constexpr Rect kCanvasRect = {-kCanvasWidth * 0.5f, -kCanvasHeight * 0.5f, kCanvasWidth, kCanvasHeight};
// The whole canvas of the screen in use now, in canvas units.
inline Rect CanvasRect() {
    const float h = CanvasHeight();
    return {-kCanvasWidth * 0.5f, -h * 0.5f, kCanvasWidth, h};
}

// A 2-D affine map: p' = (a x + c y + tx, b x + d y + ty).
struct Mat2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // (this * o)(p) = this(o(p))
    Mat2D operator*(const Mat2D& o) const {
        return {a * o.a + c * o.b,         b * o.a + d * o.b,         a * o.c + c * o.d,
                b * o.c + d * o.d,         a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    Mat2D Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, -tx, -ty};
        float inv = 1.0f / det;
        Mat2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    bool AxisAligned() const { return std::fabs(b) < 1e-5f && std::fabs(c) < 1e-5f; }

    static Mat2D Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Mat2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // The x/y part of a 3-D affine transform (the view looks down the z axis).
    static Mat2D FromAffine(const Affine& m) { return {m.m[0][0], m.m[1][0], m.m[0][1], m.m[1][1], m.m[0][3], m.m[1][3]}; }
    // Translation, rotation (Euler degrees, the same convention as Transform) and scale.
    static Mat2D TRS(Vec3 t, Vec3 eulerDeg, Vec3 s) {
        if (eulerDeg.x == 0 && eulerDeg.y == 0) {
            if (eulerDeg.z == 0) return {s.x, 0, 0, s.y, t.x, t.y};
            float cz = std::cos(eulerDeg.z * kDeg2Rad), sz = std::sin(eulerDeg.z * kDeg2Rad);
            return {cz * s.x, sz * s.x, -sz * s.y, cz * s.y, t.x, t.y};
        }
        return FromAffine(Affine::TRS(t, eulerDeg, s));
    }
};

// Canvas units -> render pixels as a matrix (flips y).
inline Mat2D CanvasToRenderMatrix() { return {1, 0, 0, -1, kCanvasWidth * 0.5f, CanvasHeight() * 0.5f}; }

// The smallest axis-aligned rectangle around a rectangle mapped through m.
inline Rect BoundsOf(const Mat2D& m, const Rect& r) {
    Vec2 p0 = m.Apply({r.x, r.y}), p1 = m.Apply({r.x + r.w, r.y}), p2 = m.Apply({r.x + r.w, r.y + r.h}),
         p3 = m.Apply({r.x, r.y + r.h});
    float x0 = std::min(std::min(p0.x, p1.x), std::min(p2.x, p3.x));
    float x1 = std::max(std::max(p0.x, p1.x), std::max(p2.x, p3.x));
    float y0 = std::min(std::min(p0.y, p1.y), std::min(p2.y, p3.y));
    float y1 = std::max(std::max(p0.y, p1.y), std::max(p2.y, p3.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

inline bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

inline Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Where text and child content sit inside a rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// 0, 0.5 or 1 across (left to right) and up (bottom to top).
inline float AnchorX(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
inline float AnchorY(TextAnchor a) { return 1.0f - float(int(a) / 3) * 0.5f; }

// Space inside a rectangle kept free by a layout.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

} // namespace engine::ui
