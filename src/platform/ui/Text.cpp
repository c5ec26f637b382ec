/*
 * Lays out and draws a string through the renderer's text cache. Setters that alter the glyph
 * texture drop the cached pointer and the last measurement, while position, colour and alpha are
 * applied afresh in Draw. Draw looks the texture up again when its inputs or the cache may have
 * changed, aligns the block in the rectangle, and paints shadow or outline beneath the fill.
 * Measure keeps one result, for one wrap width.
 */
#include "platform/ui/Text.h"

#include "platform/core/Utf8.h"
#include "platform/render/TextCache.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/SceneRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

render::HAlign LineAlign(TextAnchor a) {
    float x = AnchorX(a);
    return x < 0.25f ? render::HAlign::Left : x > 0.75f ? render::HAlign::Right : render::HAlign::Center;
}

} // namespace

Text::Text() {
    raycastTarget = false;
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Invalidate();
}

void Text::SetFontSize(int size) {
    size = std::clamp(size, 1, 1000);
    if (size == fontSize_) return;
    fontSize_ = size;
    Invalidate();
}

void Text::SetBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    Invalidate();
}

void Text::SetAlignment(TextAnchor a) {
    // Only the horizontal part reaches the cache, so going from top to bottom alignment keeps the
    // texture. The vertical part is applied in Draw.
    if (LineAlign(a) != LineAlign(alignment_)) Invalidate();
    alignment_ = a;
}

void Text::SetWrap(bool wrap) {
    if (wrap == wrap_) return;
    wrap_ = wrap;
    Invalidate();
}

void Text::SetEffect(Effect e, Color color, float size) {
    // Taken before the fields change. Going between no effect and a shadow leaves it at 0 both
    // times, so the glyphs are kept, because a shadow reuses the fill texture.
    int before = OutlinePixels();
    effect_ = e;
    effectColor = color;
    effectSize_ = size;
    if (OutlinePixels() != before) Invalidate();
}

int Text::OutlinePixels(float pixelScale) const {
    // A very thin outline still gets one pixel: size 0.3 at scale 1 rounds to 0 and is raised to
    // 1.
    return effect_ == Effect::Outline ? std::max(1, int(std::lround(effectSize_ * pixelScale))) : 0;
}

Vec2 Text::Measure(float width) {
    float w = wrap_ ? std::max(0.0f, width) : 0.0f;
    // Invalidate sets measuredWidth_ to -1, which forces a new measurement. Widths less than half
    // a unit apart share a result.
    if (measuredWidth_ >= 0 && std::fabs(measuredWidth_ - w) < 0.5f) return measured_;
    Vec2 size;
    if (text_.empty()) {
        size = {0, 0};
    } else if (render::Renderer* r = SceneRenderer::ActiveRenderer()) {
        size = r->Texts().Measure(text_, fontSize_, bold_, w > 0 ? std::max(1, int(w)) : 0);
    } else {
        // No renderer (a test without presentation): a fair estimate of the game font.
        size = {0.55f * float(fontSize_) * float(utf8::CodepointCount(text_)),
                std::round(float(fontSize_) * 1.17f)};
        // Returned without being stored, so a real measurement is made once a renderer exists. Ten
        // code points at size 36 give 198 by 42.
        return size;
    }
    measured_ = size;
    measuredWidth_ = w;
    return size;
}

float Text::PreferredSize(int axis, float width) {
    Vec2 m = Measure(axis == 0 ? 0 : width);
    if (axis == 0 && wrap_) m = Measure(0);
    float pad = effect_ == Effect::None ? 0 : std::ceil(effectSize_);
    return (axis == 0 ? m.x : m.y) + pad;
}

void Text::Draw(DrawContext& ctx, const Mat2D& m, const Rect& rect, float groupAlpha) {
    if (text_.empty()) return;
    Color tint = color_ * stateTint_;
    tint.a *= groupAlpha;
    if (tint.a <= 0.002f) return;
    // Glyphs are made at their size in target pixels (the font size times the pixel scale) and drawn
    // back at canvas size, one glyph pixel per screen pixel.
    const float ps = ctx.pixelScale > 0 ? ctx.pixelScale : 1.0f;
    int wrapWidth = wrap_ ? std::max(1, int(rect.w * ps)) : 0;
    render::TextCache& cache = ctx.renderer.Texts();
    // cached_ is a borrowed pointer, so a new epoch or cache generation must force a lookup before
    // it is used again.
    if (!cached_ || wrapWidth != cachedWrap_ || cachedScale_ != ps || cachedEpoch_ != ctx.epoch ||
        cachedGeneration_ != cache.Generation()) {
        // Looked up again only when something may have changed: the cache's pointers stay valid until
        // it drops an entry.
        const int size = std::max(1, int(std::lround(float(fontSize_) * ps)));
        cached_ = cache.Get(text_, size, bold_, wrapWidth, LineAlign(alignment_), OutlinePixels(ps));
        cachedWrap_ = wrapWidth;
        cachedScale_ = ps;
        cachedEpoch_ = ctx.epoch;
        // Read after Get, so a generation change made by that call counts as already seen.
        cachedGeneration_ = cache.Generation();
    }
    if (!cached_ || !cached_->fill) return;
    float bw = float(cached_->width) / ps, bh = float(cached_->height) / ps;
    // Shares out the spare room: a block 80 wide in a rectangle 200 wide, centred, starts 60 in.
    float x = rect.x + (rect.w - bw) * AnchorX(alignment_);
    float y = rect.y + (rect.h - bh) * AnchorY(alignment_);
    Mat2D rm = CanvasToRenderMatrix() * m;
    if (rm.a == 1 && rm.d == -1 && rm.b == 0 && rm.c == 0) {
        // Unscaled and unrotated: land on whole screen pixels so the glyphs stay sharp.
        x = std::round((x + rm.tx) * ps) / ps - rm.tx;
        // The render matrix flips y, so the edge at y + bh is rounded in render space and then
        // solved back for y.
        y = rm.ty - std::round((rm.ty - (y + bh)) * ps) / ps - bh;
    }
    if (effect_ == Effect::Shadow) {
        Color sc = effectColor;
        sc.a *= tint.a;
        ctx.DrawTexture(cached_->fill.get(), m, {x + effectSize_, y - effectSize_, bw, bh}, {0, 0, 1, 1}, sc);
        if (cached_->color)
            ctx.DrawTexture(cached_->color.get(), m, {x + effectSize_, y - effectSize_, bw, bh}, {0, 0, 1, 1}, sc);
    } else if (effect_ == Effect::Outline && cached_->outline) {
        Color oc = effectColor;
        oc.a *= tint.a;
        // The outline texture is larger than the fill by this margin, so it starts that much
        // earlier on both axes.
        float pad = float(cached_->outlinePad) / ps;
        ctx.DrawTexture(
            cached_->outline.get(), m,
            {x - pad, y - pad, float(cached_->outline->Width()) / ps, float(cached_->outline->Height()) / ps},
            {0, 0, 1, 1}, oc);
    }
    ctx.DrawTexture(cached_->fill.get(), m, {x, y, bw, bh}, {0, 0, 1, 1}, tint);
    if (cached_->color) {
        // Coloured glyphs (emoji) keep their colours: only the alpha of the tint applies.
        ctx.DrawTexture(cached_->color.get(), m, {x, y, bw, bh}, {0, 0, 1, 1}, Color::White().WithAlpha(tint.a));
    }
}

} // namespace engine::ui
