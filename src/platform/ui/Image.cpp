/*
 * Draws either a sprite or a flat shape, both tinted by colour, state and group alpha. A sprite is
 * fetched at its on-screen pixel size and cropped to the filled part; a flat shape has its
 * rectangle cut down or its angle swept instead. The sprite's native size is measured on first
 * need and kept until the sprite changes, for both aspect fitting and native sizing.
 */
#include "platform/ui/Image.h"

#include "platform/ui/DrawContext.h"
#include "platform/ui/SceneRenderer.h"

#include <cmath>

namespace engine::ui {

namespace {

// The ring (or a pie when inner is 0) in the rectangle, swept by `amount` from 12 o'clock.
void DrawRing(DrawContext& ctx, const Mat2D& m, const Rect& r, float inner, float outer, float amount,
              bool clockwise, Color tint) {
    Mat2D rm = CanvasToRenderMatrix() * m;
    Vec2 centre = rm.Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    float scale = std::sqrt(std::fabs(rm.Determinant()));
    Vec2 up = rm.ApplyVector({0, 1});
    // Finds where the widget's 12 o'clock points on screen, clockwise in degrees: upright gives up
    // = (0, -1) and 0, while a quarter turn to the right gives (1, 0) and 90.
    float offset = std::atan2(up.x, -up.y) * kRad2Deg;
    // A mirrored widget sweeps the other way on screen.
    bool cw = clockwise == (m.Determinant() > 0);
    float sweep = Clamp01(amount) * 360.0f;
    // The arc is passed with its start before its end, so an anticlockwise quarter runs from -90
    // to 0 rather than from 0 to 90.
    float start = cw ? offset : offset - sweep;
    ctx.renderer.FillRing(centre, inner * scale, outer * scale, tint, start, start + sweep);
}

} // namespace

void Image::SetSprite(Sprite s) {
    if (s == sprite_) return;
    sprite_ = std::move(s);
    // Negative means not measured yet; the next use looks the new sprite up.
    native_ = {-1, -1};
}

Vec2 Image::NativeSize() {
    if (sprite_.empty()) return {0, 0};
    if (native_.x >= 0) return native_;
    render::Renderer* r = SceneRenderer::ActiveRenderer();
    // Returns without storing, so a later call can still measure once a renderer is active.
    if (!r) return {0, 0};
    native_ = r->Textures().NativeSize(sprite_.path);
    return native_;
}

void Image::SetNativeSize() {
    Vec2 n = NativeSize();
    // An unknown size leaves the rectangle as it was instead of collapsing it.
    if (n.x > 0 && n.y > 0) rectTransform().SetSize(n);
}

void Image::Draw(DrawContext& ctx, const Mat2D& m, const Rect& rect, float groupAlpha) {
    Color tint = color_ * stateTint_;
    tint.a *= groupAlpha;
    if (tint.a <= 0.002f || rect.w <= 0 || rect.h <= 0) return;
    bool filled = type == Type::Filled;
    float amount = filled ? fillAmount_ : 1.0f;
    if (amount <= 0) return;

    if (!sprite_.empty()) {
        Rect r = rect;
        if (preserveAspect) {
            if (native_.x < 0) native_ = ctx.renderer.Textures().NativeSize(sprite_.path);
            if (native_.x > 0 && native_.y > 0) {
                // The smaller ratio keeps the whole picture inside: 200x100 in a 100x100 rectangle
                // scales by 0.5 to 100x50, centred with 25 free above and below.
                float s = std::min(r.w / native_.x, r.h / native_.y);
                float w = native_.x * s, h = native_.y * s;
                r = {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
            }
        }
        Vec2 px = ctx.PixelSize(m, r);
        // Rounding up keeps a sprite thinner than a pixel from asking for a zero-sized texture.
        int w = int(std::ceil(px.x)), h = int(std::ceil(px.y));
        if (w <= 0 || h <= 0) return;
        const render::Texture* tex = ctx.renderer.Textures().Get(sprite_.path, w, h);
        if (amount >= 1) {
            ctx.DrawTexture(tex, m, r, {0, 0, 1, 1}, tint);
        } else if (fillMethod == FillMethod::Horizontal) {
            // Rectangle and uv are cut by the same share, so the picture is uncovered rather than
            // squeezed. At 0.25 from the end, the right quarter shows u from 0.75 to 1.
            if (fillFromEnd)
                ctx.DrawTexture(tex, m, {r.x + r.w * (1 - amount), r.y, r.w * amount, r.h}, {1 - amount, 0, amount, 1}, tint);
            else
                ctx.DrawTexture(tex, m, {r.x, r.y, r.w * amount, r.h}, {0, 0, amount, 1}, tint);
        } else if (fillMethod == FillMethod::Vertical) {
            // The rectangle is y up but uv is y down, so the offsets swap sides: filling 0.25 from
            // the bottom takes v from 0.75 to 1.
            if (fillFromEnd)
                ctx.DrawTexture(tex, m, {r.x, r.y + r.h * (1 - amount), r.w, r.h * amount}, {0, 0, 1, amount}, tint);
            else
                ctx.DrawTexture(tex, m, {r.x, r.y, r.w, r.h * amount}, {0, 1 - amount, 1, amount}, tint);
        } else {
            ctx.DrawTextureRadial(tex, m, r, amount, fillClockwise, tint);
        }
        return;
    }

    // A flat shape.
    Rect r = rect;
    // A complete radial fill takes the ordinary outline path, which also draws the stroke.
    bool radial = filled && fillMethod == FillMethod::Radial360 && amount < 1;
    if (filled && fillMethod == FillMethod::Horizontal) {
        // Filling from the end moves the left edge first, using the full width: 200 wide at 0.25
        // shifts by 150 and leaves 50.
        if (fillFromEnd) r.x += r.w * (1 - amount);
        r.w *= amount;
    } else if (filled && fillMethod == FillMethod::Vertical) {
        if (fillFromEnd) r.y += r.h * (1 - amount);
        r.h *= amount;
    }
    Color outline = outlineColor;
    outline.a *= groupAlpha;
    // Taken after the cut above, so it follows the remaining rectangle.
    float half = std::min(r.w, r.h) * 0.5f;
    switch (shape) {
    case Shape::Rect:
    case Shape::RoundedRect:
        if (radial) {
            ctx.DrawTextureRadial(nullptr, m, r, amount, fillClockwise, tint);
            break;
        }
        ctx.points.clear();
        render::Geometry::RoundedRectPoints(r, shape == Shape::RoundedRect ? cornerRadius : 0, ctx.points);
        ctx.FillLocalPolygon(m, ctx.points, tint, outlineWidth, outline);
        break;
    case Shape::Circle:
        if (radial) {
            // A partial circle is a round pie fitted to the shorter side, while the full one below
            // stretches to an ellipse.
            DrawRing(ctx, m, r, 0, half, amount, fillClockwise, tint);
            break;
        }
        {
            float hw = r.w * 0.5f, hh = r.h * 0.5f;
            Vec2 c{r.x + hw, r.y + hh};
            Vec2 px = ctx.PixelSize(m, r);
            // PixelSize gives diameters, so half the larger one sets the segment count, and big
            // circles on screen stay smooth.
            int n = render::Geometry::SegmentsFor(std::max(px.x, px.y) * 0.5f);
            ctx.points.clear();
            for (int i = 0; i < n; ++i) {
                // Starts at the top; i / n stays below 1, so the first point is not repeated.
                float a = float(i) / float(n) * 2 * kPi;
                ctx.points.push_back({c.x + hw * std::sin(a), c.y + hh * std::cos(a)});
            }
            ctx.FillLocalPolygon(m, ctx.points, tint, outlineWidth, outline);
        }
        break;
    case Shape::Ring:
        // A thickness beyond the radius clamps the inner edge to 0 and gives a solid disc.
        DrawRing(ctx, m, r, std::max(0.0f, half - ringThickness), half, amount, fillClockwise, tint);
        break;
    }
}

} // namespace engine::ui
