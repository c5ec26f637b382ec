/*
 * Draws a sprite placed by its object's world transform, at a size worked out from the fields and
 * the picture's proportions. Draw asks DrawSize for world units, skips what is invisible or
 * culled, and requests a texture for the pixels covered. The native size is kept until the sprite
 * changes.
 */
#include "platform/ui/SpriteRenderer.h"

#include "platform/ui/DrawContext.h"
#include "platform/ui/SceneRenderer.h"

#include <cmath>

namespace engine::ui {

namespace {
constexpr float kPixelsPerUnit = 100;
}

void SpriteRenderer::SetSprite(Sprite s) {
    if (s == sprite_) return;
    sprite_ = std::move(s);
    native_ = {-1, -1};
}

// A single given side sets the other by proportion: a 200 by 100 picture with size.x = 4 draws 4
// by 2, and with no size, 2 by 1.
Vec2 SpriteRenderer::DrawSize(DrawContext* ctx) {
    if (size.x > 0 && size.y > 0) return size;
    if (sprite_.empty()) return {0, 0};
    if (native_.x < 0) {
        render::Renderer* r = ctx ? &ctx->renderer : SceneRenderer::ActiveRenderer();
        if (!r) return size;
        native_ = r->Textures().NativeSize(sprite_.path);
    }
    if (native_.x <= 0 || native_.y <= 0) return size;
    if (size.x > 0) return {size.x, size.x * native_.y / native_.x};
    if (size.y > 0) return {size.y * native_.x / native_.y, size.y};
    return native_ / kPixelsPerUnit;
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (sprite_.empty() || color_.a <= 0.002f) return;
    Vec2 s = DrawSize(&ctx);
    if (s.x <= 0 || s.y <= 0) return;
    Mat2D m = ctx.worldToCanvas * Mat2D::FromAffine(transform().localToWorldMatrix());
    // Puts the pivot at the local origin.
    Rect local{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    if (ctx.Culled(m, local)) {
        ++ctx.stats.culled;
        return;
    }
    Vec2 px = ctx.PixelSize(m, local);
    int w = int(std::ceil(px.x)), h = int(std::ceil(px.y));
    if (w <= 0 || h <= 0) return;
    ctx.DrawTexture(ctx.renderer.Textures().Get(sprite_.path, w, h), m, local, {0, 0, 1, 1}, color_, flipX, flipY);
    ++ctx.stats.sprites;
}

} // namespace engine::ui
