/*
 * Draws shapes, sprites, images and text given in canvas units into a target texture the size of
 * the letterboxed picture, then copies that texture to the window and fills the bars around it;
 * when no target can be made, it draws straight into the window. Shape methods build a mesh in
 * shared scratch buffers and pass it to Submit, which hashes it, queues it in the batcher or draws
 * it at once, and DrawSprite makes the same choice for itself. Queued work reaches SDL only at
 * Flush, so it must be flushed before the clip or target changes or a texture it uses goes away.
 * Create or CreateHeadless has to succeed first, and each frame runs from BeginFrame to EndFrame.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Log.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

// Rounds to the nearest step instead of cutting off, so 0.5 becomes 128; values outside 0..1 are
// clamped first, as the cast would wrap them.
Uint8 To8(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Where a ray from the centre of a half-size (hw, hh) box at `deg` (clockwise from 12 o'clock) leaves it.
// Renderers that batch, so that a texture going away can be flushed from their batches first.
std::vector<Renderer*>& Batching() {
    // One list for the whole program, holding plain pointers. SetBatching puts a renderer on it
    // and takes it off, and Destroy switches batching off, so no entry outlives its renderer.
    static std::vector<Renderer*> renderers;
    return renderers;
}

// The bars around a picture of `area` inside an output of w x h, each with the strip of the picture's
// edge that is stretched over it (a column or a row a few pixels in, past the smoothed edge of a
// full-screen backdrop), so that the background seems to carry on into them.
struct BarFill {
    // `from` is in pixels of the picture, `to` in pixels of the output.
    SDL_Rect from, to;
};
// Returns how many entries of `out` were filled, 0 or 2. A picture at x 100, 800 x 600, in an
// output of 1000 x 600 has its column 2 stretched over 0..100 and its column 797 over 900..1000.
// The strips are counted in `area` pixels, so the picture copied from must have exactly that size.
// Under 8 pixels a side there is no room for strips.
int BarFills(SDL_Rect area, int w, int h, BarFill out[4]) {
    if (area.w < 8 || area.h < 8) return 0;
    int n = 0;
    if (area.x > 0) {
        out[n++] = {{2, 0, 1, area.h}, {0, area.y, area.x, area.h}};
        out[n++] = {{area.w - 3, 0, 1, area.h}, {area.x + area.w, area.y, w - area.x - area.w, area.h}};
    } else if (area.y > 0) {
        out[n++] = {{0, 2, area.w, 1}, {area.x, 0, area.w, area.y}};
        out[n++] = {{0, area.h - 3, area.w, 1}, {area.x, area.y + area.h, area.w, h - area.y - area.h}};
    }
    return n;
}

// Every 2 x 2 block of an RGBA32 surface averaged into one pixel.
SDL_Surface* HalveSurface(SDL_Surface* src) {
    // An odd last row or column is dropped: 5 pixels become 2. The + 2 below rounds the average to
    // the nearest value instead of down. The source is left for the caller to free, and so is the
    // result.
    const int w = src->w / 2, h = src->h / 2;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y) {
        const auto* a = static_cast<const uint8_t*>(src->pixels) + size_t(2 * y) * size_t(src->pitch);
        const auto* b = a + src->pitch;
        auto* o = static_cast<uint8_t*>(out->pixels) + size_t(y) * size_t(out->pitch);
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                o[x * 4 + c] =
                    uint8_t((a[x * 8 + c] + a[x * 8 + 4 + c] + b[x * 8 + c] + b[x * 8 + 4 + c] + 2) / 4);
    }
    return out;
}

} // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    Destroy();
}

void Renderer::BeforeTextureDestroyed(SDL_Texture* texture) {
    // Has to run while the texture still exists, because the flush draws with it. Renderers whose
    // batch does not use it keep on collecting.
    for (Renderer* r : Batching())
        if (r->batcher_.Uses(texture)) r->Flush();
}

void Renderer::SetBatching(bool on) {
    if (on == batching_) return;
    // What is queued must be drawn before the mode changes, or later unbatched draws would end up
    // beneath it.
    Flush();
    batching_ = on && renderer_;
    auto& list = Batching();
    // Removed first in either case, so a renderer is on the list at most once.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (batching_) list.push_back(this);
}

void Renderer::Flush() {
    if (!renderer_ || batcher_.Empty()) return;
    batcher_.Flush(renderer_);
}

bool Renderer::Create(Window& window, bool vsync) {
    // Starts from a clean state, so Create may be called again on a renderer already in use.
    Destroy();
    if (!window.IsOpen()) {
        Log::Error("Renderer needs an open window");
        return false;
    }
    window_ = window.Sdl();
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) {
        Log::Warn("No accelerated renderer ({}); using the software renderer", SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Log::Error("No renderer could be created for the window: {}", SDL_GetError());
        window_ = nullptr;
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // Taken from the renderer SDL really made, not from the flags asked for. FitTarget picks the
    // texture format by accelerated_ and caps the size by the two limits, so all three must be set
    // before it is called.
    accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    maxTextureWidth_ = info.max_texture_width;
    maxTextureHeight_ = info.max_texture_height;
    if (!FitTarget(CurrentLetterbox())) {
        // Without render targets the canvas is drawn straight into the window through a logical size.
        Log::Warn("Canvas texture unavailable ({}); drawing straight to the window", SDL_GetError());
        // scaleX_ and scaleY_ are still 1 from Destroy here, because SDL does the scaling through
        // the logical size.
        SDL_RenderSetLogicalSize(renderer_, kCanvasWidth, canvasHeight_);
    }
    Log::Info("Renderer: {} ({})", info.name ? info.name : "?", accelerated_ ? "accelerated" : "software");
    bool ok = FinishCreate();
    // The software renderer stays unbatched and draws each call as it comes.
    SetBatching(accelerated_);
    return ok;
}

bool Renderer::CreateHeadless(int outputWidth, int outputHeight) {
    Destroy();
    headlessWidth_ = std::max(1, outputWidth);
    headlessHeight_ = std::max(1, outputHeight);
    // Everything is drawn into the canvas target; the surface under the renderer is never shown.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error("Headless canvas could not be allocated: {}", SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error("Headless software renderer could not be created: {}", SDL_GetError());
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    // Set before FitTarget: CurrentLetterbox then uses the headless size, and the target gets the
    // software format.
    headless_ = true;
    accelerated_ = false;
    // There is no fallback as in Create, since the surface underneath is a single pixel.
    // Everything made so far is undone, so renderer_ is null again and the drawing methods do
    // nothing.
    if (!FitTarget(CurrentLetterbox())) {
        Log::Error("Headless canvas could not be allocated: {}", SDL_GetError());
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        headless_ = false;
        return false;
    }
    return FinishCreate();
}

void Renderer::SetHeadlessOutputSize(int outputWidth, int outputHeight) {
    if (!headless_ || !renderer_) return;
    headlessWidth_ = std::max(1, outputWidth);
    headlessHeight_ = std::max(1, outputHeight);
    Flush();
    if (!FitTarget(CurrentLetterbox()))
        Log::Warn("Headless canvas could not be resized to {}x{}: {}", outputWidth, outputHeight,
                  SDL_GetError());
}

// Makes the target match the letterboxed picture and binds it, with scale and clip. The result
// tells whether there is a target to draw into, which may be the earlier one when a new one could
// not be made.
bool Renderer::FitTarget(const Letterbox& box) {
    // A minimised window keeps what it had.
    if (box.area.w <= 0 || box.area.h <= 0) return canvas_ != nullptr;
    int w = std::max(1, int(box.area.w)), h = std::max(1, int(box.area.h));
    // A window larger than the largest texture draws at the largest size and is stretched the rest.
    if (maxTextureWidth_ > 0 && w > maxTextureWidth_) {
        h = std::max(1, int(std::lround(double(h) * maxTextureWidth_ / w)));
        w = maxTextureWidth_;
    }
    if (maxTextureHeight_ > 0 && h > maxTextureHeight_) {
        w = std::max(1, int(std::lround(double(w) * maxTextureHeight_ / h)));
        h = maxTextureHeight_;
    }
    canvasHeight_ = box.canvasHeight;
    SetCanvasHeight(canvasHeight_);
    // The texture is replaced only when its size changes. Queued draws are flushed first, as they
    // belong to the target that is about to be unbound.
    if (!canvas_ || w != targetWidth_ || h != targetHeight_) {
        Flush();
        // The software renderer blends fastest into its native order.
        const Uint32 format = accelerated_ ? SDL_PIXELFORMAT_RGBA8888 : SDL_PIXELFORMAT_ARGB8888;
        SDL_Texture* fresh = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
        // The new texture is made before the old one is destroyed, so a failure leaves the old one
        // in use.
        if (!fresh) return canvas_ != nullptr;
        SDL_SetTextureScaleMode(fresh, SDL_ScaleModeLinear);
        // EndFrame's copy must replace the window's pixels whatever alpha the drawing left in the
        // target.
        SDL_SetTextureBlendMode(fresh, SDL_BLENDMODE_NONE);
        if (canvas_) {
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_DestroyTexture(canvas_);
        }
        canvas_ = fresh;
        targetWidth_ = w;
        targetHeight_ = h;
    }
    // Target pixels per canvas unit. Each axis has its own factor, because the sides are cut to
    // whole pixels separately.
    scaleX_ = float(targetWidth_) / float(kCanvasWidth);
    scaleY_ = float(targetHeight_) / float(canvasHeight_);
    SDL_SetRenderTarget(renderer_, canvas_);
    ApplyScale();
    return true;
}

void Renderer::ApplyScale() {
    // Choosing a target resets the scale and the clip; both are set again for the canvas.
    SDL_RenderSetScale(renderer_, scaleX_, scaleY_);
    ApplyClip();
}

bool Renderer::FinishCreate() {
    // Both caches are tied to this renderer, so they are built anew for each one and Destroy drops
    // them before it.
    textures_ = std::make_unique<TextureCache>(renderer_);
    texts_ = std::make_unique<TextCache>(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

void Renderer::Destroy() {
    // Runs first because it flushes, which needs the renderer and the textures still alive, and
    // because it takes this renderer off the shared list.
    SetBatching(false);
    batcher_.Discard();
    // The caches and the canvas must go before the renderer: SDL_DestroyRenderer frees the
    // textures it still has, and freeing them again afterwards would be a double free.
    texts_.reset();
    textures_.reset();
    clips_.clear();
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    targetWidth_ = kCanvasWidth;
    targetHeight_ = kCanvasHeight;
    canvasHeight_ = kCanvasHeight;
    scaleX_ = scaleY_ = 1;
    maxTextureWidth_ = maxTextureHeight_ = 0;
    SetCanvasHeight(kCanvasHeight);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    // After the renderer, which draws into this surface. The window belongs to the caller, so only
    // the pointer to it is cleared.
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    window_ = nullptr;
    headless_ = accelerated_ = false;
}

std::string Renderer::Name() const {
    if (!renderer_) return "none";
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
    return std::string(info.name) + (headless_ ? " (headless)" : "");
}

void Renderer::SetAssetRoot(const std::string& root) {
    // The root is kept by the caches and not here: a call before Create has no effect, and nothing
    // passes it on to the caches that a later Create makes.
    if (!renderer_) return;
    textures_->SetAssetRoot(root);
    texts_->SetAssetRoot(root);
}

// ---------------------------------------------------------------- frame

void Renderer::BeginFrame(Color clear) {
    if (!renderer_) return;
    // Leftovers from before the frame go out ahead of the reset, so they are not counted in this
    // frame.
    Flush();
    batcher_.ResetCounts();
    frameDraws_ = 0;
    clips_.clear();
    // The window may have changed size or shape since the last frame.
    if (canvas_) FitTarget(CurrentLetterbox());
    ApplyClip();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The clear is opaque whatever alpha `clear` carries.
    SDL_SetRenderDrawColor(renderer_, To8(clear.r), To8(clear.g), To8(clear.b), 255);
    SDL_RenderClear(renderer_);
}

void Renderer::EndFrame() {
    if (!renderer_) return;
    // Completes the canvas and the batcher's counts, both of which are used below.
    Flush();
    // Batched, many draws may share one SDL call, so the two counts differ; unbatched, each draw
    // is a call of its own.
    lastCounts_ = batching_ ? FrameCounts{batcher_.Draws(), batcher_.DrawCalls()}
                            : FrameCounts{frameDraws_, frameDraws_};
    if (!clips_.empty()) {
        Log::Warn("{} clip area(s) still pushed at the end of the frame", clips_.size());
        clips_.clear();
        ApplyClip();
    }
    if (headless_) return; // nothing to show; the target keeps the frame for read-back
    if (!canvas_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // Worked out again because the window may have been resized since BeginFrame; the copy below
    // then stretches the old target into the new area.
    Letterbox box = CurrentLetterbox();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, To8(barColor_.r), To8(barColor_.g), To8(barColor_.b), 255);
    SDL_RenderClear(renderer_);
    // The target is the picture's own size: a copy pixel for pixel (stretched only while a resize is
    // on its way to the next frame, or past the largest texture).
    SDL_Rect dst{int(box.area.x), int(box.area.y), int(box.area.w), int(box.area.h)};
    SDL_RenderCopy(renderer_, canvas_, nullptr, &dst);
    // The strips are cut in output pixels, which are the target's pixels only when both have the
    // same size. Otherwise the bars stay in the plain bar colour.
    if (dst.w == targetWidth_ && dst.h == targetHeight_) {
        BarFill bars[4];
        for (int i = 0, n = BarFills(dst, box.outputWidth, box.outputHeight, bars); i < n; ++i)
            SDL_RenderCopy(renderer_, canvas_, &bars[i].from, &bars[i].to);
    }
    SDL_RenderPresent(renderer_);
    // The canvas is bound again right after presenting, so read-back and draws made between frames
    // reach it and not the window.
    SDL_SetRenderTarget(renderer_, canvas_);
    ApplyScale();
}

void Renderer::BeginSignature() {
    signing_ = true;
    // The start value of 64-bit FNV-1a. The clip stack is emptied too, so the value does not
    // depend on clips pushed earlier.
    signature_ = 14695981039346656037ull;
    clips_.clear();
}

uint64_t Renderer::EndSignature() {
    signing_ = false;
    clips_.clear();
    return signature_;
}

void Renderer::Sign(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Each byte is mixed into the running value, so the order of the draws counts as well as their
    // content.
    for (size_t i = 0; i < bytes; ++i)
        signature_ = (signature_ ^ p[i]) * 1099511628211ull;
}

Letterbox Renderer::CurrentLetterbox() const {
    // The headless size is what remains when there is no renderer or no window to ask.
    int w = headlessWidth_, h = headlessHeight_;
    if (renderer_ && !headless_) {
        // The output size of the window itself, whichever target is bound right now.
        if (window_) SDL_GetWindowSizeInPixels(window_, &w, &h);
    }
    return ComputeLetterbox(w, h);
}

Vec2 Renderer::WindowToCanvas(Vec2 p) const {
    Letterbox box = CurrentLetterbox();
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        // Window units and output pixels differ on high-density displays: with a window 800 wide
        // and an output 1600 wide, x 100 becomes 200 before the letterbox is taken off. Without a
        // window the point is taken as output pixels.
        if (ww > 0 && wh > 0) p = {p.x * box.outputWidth / float(ww), p.y * box.outputHeight / float(wh)};
    }
    return OutputToCanvas(box, p);
}

Vec2 Renderer::CanvasToWindow(Vec2 p) const {
    Letterbox box = CurrentLetterbox();
    // WindowToCanvas in reverse order: the letterbox first, then output pixels to window units,
    // 200 back to 100 in the same window.
    Vec2 out = CanvasToOutput(box, p);
    if (window_ && box.outputWidth > 0 && box.outputHeight > 0) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        out = {out.x * ww / float(box.outputWidth), out.y * wh / float(box.outputHeight)};
    }
    return out;
}

// ---------------------------------------------------------------- shapes

void Renderer::ApplyDrawBlend(BlendMode blend) {
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
}

void Renderer::PrepareTexture(const Texture* texture, Color tint, BlendMode blend) {
    SDL_Texture* t = texture->Sdl();
    // Colour, alpha and blend mode stay on the SDL texture after the draw, so each unbatched use
    // has to set all three; Submit does so for its own meshes.
    SDL_SetTextureColorMod(t, To8(tint.r), To8(tint.g), To8(tint.b));
    SDL_SetTextureAlphaMod(t, To8(tint.a));
    SDL_SetTextureBlendMode(t, ToSdl(blend));
}

void Renderer::Submit(SDL_Texture* t, BlendMode blend, std::span<const SDL_Vertex> vertices,
                      std::span<const int> indices) {
    // While signing, nothing is drawn, queued or counted. The texture goes in as its handle, so
    // signatures can be compared within one run but not between runs.
    if (signing_) {
        SignValue(t);
        SignValue(blend);
        Sign(vertices.data(), vertices.size_bytes());
        Sign(indices.data(), indices.size_bytes());
        return;
    }
    if (t) {
        // SDL refuses a whole mesh when one texture coordinate strays outside 0..1, as the rounding of
        // an edge point can make it do by a hair.
        auto outside = [](const SDL_Vertex& v) {
            return v.tex_coord.x < 0 || v.tex_coord.x > 1 || v.tex_coord.y < 0 || v.tex_coord.y > 1;
        };
        // The caller's vertices are read-only, so the rare mesh that needs it is copied into
        // clamped_ and corrected there. The span then points into that member, which the next such
        // mesh overwrites.
        if (std::any_of(vertices.begin(), vertices.end(), outside)) {
            clamped_.assign(vertices.begin(), vertices.end());
            for (SDL_Vertex& v : clamped_)
                v.tex_coord = {std::clamp(v.tex_coord.x, 0.0f, 1.0f), std::clamp(v.tex_coord.y, 0.0f, 1.0f)};
            vertices = clamped_;
        }
    }
    if (batching_) {
        batcher_.Add(t, ToSdl(blend), vertices, indices);
        return;
    }
    ++frameDraws_;
    if (t) {
        // Tint travels in the vertex colours here. A modulation left behind by PrepareTexture
        // would multiply with it, so it is set back to white.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureBlendMode(t, ToSdl(blend));
    } else {
        ApplyDrawBlend(blend);
    }
    SDL_RenderGeometry(renderer_, t, vertices.data(), int(vertices.size()), indices.data(),
                       int(indices.size()));
}

void Renderer::DrawGeometry(const Geometry& g, const Texture* texture, BlendMode blend) {
    if (!renderer_ || g.Empty()) return;
    Submit(texture ? texture->Sdl() : nullptr, blend, g.vertices, g.indices);
}

void Renderer::FillRect(Rect rect, Color color, BlendMode blend) {
    FillRoundedRect(rect, 0, color, blend);
}

void Renderer::FillCircle(Vec2 centre, float radius, Color color, BlendMode blend) {
    if (radius <= 0 || color.a <= 0) return;
    // points_ and scratch_ are shared by the shape methods and hold one shape at a time. Each
    // method clears what it fills and submits the mesh before returning.
    points_.clear();
    Geometry::CirclePoints(centre, radius, points_);
    scratch_.Clear();
    scratch_.AddConvexFill(points_, color);
    DrawGeometry(scratch_, nullptr, blend);
}

void Renderer::StrokeCircle(Vec2 centre, float radius, float thickness, Color color, BlendMode blend) {
    if (radius <= 0 || thickness <= 0 || color.a <= 0) return;
    points_.clear();
    Geometry::CirclePoints(centre, radius, points_);
    scratch_.Clear();
    scratch_.AddStroke(points_, true, thickness, color);
    DrawGeometry(scratch_, nullptr, blend);
}

void Renderer::FillRing(Vec2 centre, float innerRadius, float outerRadius, Color color, float startDeg,
                        float endDeg, BlendMode blend) {
    innerRadius = std::max(0.0f, innerRadius);
    if (outerRadius <= innerRadius || color.a <= 0) return;
    float sweep = endDeg - startDeg;
    if (std::abs(sweep) < 1e-3f) return;
    // The ring is a thick stroke along its middle circle: radii 10 and 20 give a stroke 10 wide at
    // radius 15. An inner radius of 0 makes a full disc the same way.
    float mid = (innerRadius + outerRadius) * 0.5f, thickness = outerRadius - innerRadius;
    points_.clear();
    scratch_.Clear();
    // A full turn is drawn as a closed stroke, so it has no two ends meeting at startDeg. The
    // small margin catches angles that rounding left just short of 360.
    if (std::abs(sweep) >= 360.0f - 1e-3f) {
        Geometry::CirclePoints(centre, mid, points_);
        scratch_.AddStroke(points_, true, thickness, color);
    } else {
        Geometry::ArcPoints(centre, mid, startDeg, endDeg, points_);
        scratch_.AddStroke(points_, false, thickness, color);
    }
    DrawGeometry(scratch_, nullptr, blend);
}

void Renderer::FillRoundedRect(Rect rect, float radius, Color color, BlendMode blend) {
    if (rect.w <= 0 || rect.h <= 0 || color.a <= 0) return;
    points_.clear();
    Geometry::RoundedRectPoints(rect, radius, points_);
    scratch_.Clear();
    scratch_.AddConvexFill(points_, color);
    DrawGeometry(scratch_, nullptr, blend);
}

void Renderer::StrokeRoundedRect(Rect rect, float radius, float thickness, Color color, BlendMode blend) {
    if (rect.w <= 0 || rect.h <= 0 || thickness <= 0 || color.a <= 0) return;
    points_.clear();
    Geometry::RoundedRectPoints(rect, radius, points_);
    scratch_.Clear();
    scratch_.AddStroke(points_, true, thickness, color);
    DrawGeometry(scratch_, nullptr, blend);
}

void Renderer::FillPolygon(std::span<const Vec2> points, Color color, BlendMode blend) {
    if (color.a <= 0) return;
    scratch_.Clear();
    // The points go on as they are, so the caller has to give a convex outline.
    scratch_.AddConvexFill(points, color);
    DrawGeometry(scratch_, nullptr, blend);
}

void Renderer::StrokePolygon(std::span<const Vec2> points, float thickness, Color color, bool closed,
                             BlendMode blend) {
    if (color.a <= 0) return;
    scratch_.Clear();
    scratch_.AddStroke(points, closed, thickness, color);
    DrawGeometry(scratch_, nullptr, blend);
}

void Renderer::DrawLine(Vec2 from, Vec2 to, float thickness, Color color, BlendMode blend) {
    Vec2 pts[2] = {from, to};
    StrokePolygon(pts, thickness, color, false, blend);
}

void Renderer::DrawQuad(const Texture* texture, const std::array<Vec2, 4>& corners,
                        const std::array<Vec2, 4>& uvs, Color tint, BlendMode blend) {
    if (!renderer_ || tint.a <= 0) return;
    scratch_.Clear();
    // Corners and texture coordinates are paired by index. Without a texture the quad is drawn in
    // the plain tint.
    scratch_.AddQuad(corners.data(), uvs.data(), tint);
    DrawGeometry(scratch_, texture, blend);
}

// ---------------------------------------------------------------- sprites

void Renderer::DrawSprite(const Texture* texture, const SpriteDraw& draw) {
    if (!renderer_ || !texture || !texture->Sdl() || draw.tint.a <= 0) return;
    Rect d = draw.dest;
    Vec2 pivot = draw.pivot;
    bool flipX = draw.flipX, flipY = draw.flipY;
    // A negative size means mirrored: x 100 and w -40 become x 60 and w 40 with flipX toggled, and
    // a pivot.x of 0.25 becomes 0.75 so that it stays on the same spot of the screen.
    if (d.w < 0) {
        d.x += d.w;
        d.w = -d.w;
        flipX = !flipX;
        pivot.x = 1 - pivot.x;
    }
    if (d.h < 0) {
        d.y += d.h;
        d.h = -d.h;
        flipY = !flipY;
        pivot.y = 1 - pivot.y;
    }
    if (d.w <= 0 || d.h <= 0) return;
    // Signed after the sizes are normalised, so a sprite mirrored by a negative width and the same
    // one mirrored by flipX give the same signature.
    if (signing_) {
        SignValue(texture->Sdl());
        for (float f : {d.x, d.y, d.w, d.h, draw.uv.x, draw.uv.y, draw.uv.w, draw.uv.h, draw.tint.r,
                        draw.tint.g, draw.tint.b, draw.tint.a, draw.rotation, pivot.x, pivot.y})
            SignValue(f);
        SignValue(int(flipX) | int(flipY) << 1 | int(draw.blend) << 2);
        return;
    }
    if (batching_) {
        BatchSprite(texture, d, draw.uv, draw.tint, draw.rotation, pivot, flipX, flipY, draw.blend);
        return;
    }
    ++frameDraws_;
    SDL_Rect src;
    const SDL_Rect* srcPtr = nullptr;
    // The edges are rounded, not the width, so neighbouring parts of one texture meet without a
    // gap or an overlap. In a texture 100 wide, uv.x 0.25 and uv.w 0.5 give pixels 25 to 75. The
    // whole texture needs no source rectangle.
    if (!(draw.uv == Rect{0, 0, 1, 1})) {
        int x0 = int(std::lround(draw.uv.x * texture->Width()));
        int y0 = int(std::lround(draw.uv.y * texture->Height()));
        int x1 = int(std::lround((draw.uv.x + draw.uv.w) * texture->Width()));
        int y1 = int(std::lround((draw.uv.y + draw.uv.h) * texture->Height()));
        src = {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
        if (src.w <= 0 || src.h <= 0) return;
        srcPtr = &src;
    }
    PrepareTexture(texture, draw.tint, draw.blend);
    SDL_FRect dst{d.x, d.y, d.w, d.h};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (draw.rotation == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, texture->Sdl(), srcPtr, &dst);
    } else {
        // SDL wants the centre measured from the corner of `dst`, in the same units, while the
        // pivot is a fraction of the size.
        SDL_FPoint centre{pivot.x * d.w, pivot.y * d.h};
        SDL_RenderCopyExF(renderer_, texture->Sdl(), srcPtr, &dst, double(draw.rotation), &centre,
                          SDL_RendererFlip(flip));
    }
}

void Renderer::BatchSprite(const Texture* texture, Rect d, Rect uv, Color tint, float rotation, Vec2 pivot,
                           bool flipX, bool flipY, BlendMode blend) {
    if (uv.w == 0 || uv.h == 0) return;
    float u0 = Clamp01(uv.x), u1 = Clamp01(uv.x + uv.w), v0 = Clamp01(uv.y), v1 = Clamp01(uv.y + uv.h);
    // Flipping swaps texture coordinates and leaves the corners alone, so the rotation below turns
    // the same way for flipped sprites.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    Vec2 corners[4] = {{d.x, d.y}, {d.x + d.w, d.y}, {d.x + d.w, d.y + d.h}, {d.x, d.y + d.h}};
    if (rotation != 0) {
        // Clockwise on screen (y down) about the pivot, as the unbatched copy turns it.
        Vec2 p{d.x + pivot.x * d.w, d.y + pivot.y * d.h};
        // At 90 degrees c is 0 and s is 1, so a corner 10 to the right of the pivot moves to 10
        // below it.
        float a = rotation * kDeg2Rad, c = std::cos(a), s = std::sin(a);
        for (Vec2& q : corners) {
            Vec2 v = q - p;
            q = {p.x + v.x * c - v.y * s, p.y + v.x * s + v.y * c};
        }
    }
    SDL_Color col = ToSdlColor(tint);
    const SDL_Vertex vertices[4] = {{{corners[0].x, corners[0].y}, col, {u0, v0}},
                                    {{corners[1].x, corners[1].y}, col, {u1, v0}},
                                    {{corners[2].x, corners[2].y}, col, {u1, v1}},
                                    {{corners[3].x, corners[3].y}, col, {u0, v1}}};
    // Corners run clockwise from the top left; the two triangles share the diagonal from corner 0
    // to corner 2.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    batcher_.Add(texture->Sdl(), ToSdl(blend), vertices, kIndices);
}

void Renderer::DrawImage(std::string_view path, const SpriteDraw& draw) {
    if (!renderer_) return;
    // Rasterised at its size in target pixels.
    int w = int(std::ceil(std::abs(draw.dest.w) * scaleX_)),
        h = int(std::ceil(std::abs(draw.dest.h) * scaleY_));
    if (w <= 0 || h <= 0) return;
    DrawSprite(textures_->Get(path, w, h), draw);
}

void Renderer::DrawSpriteRadial(const Texture* texture, Rect dest, float amount, Color tint, Rect uv,
                                BlendMode blend) {
    if (!renderer_ || !texture || !texture->Sdl() || tint.a <= 0 || dest.w <= 0 || dest.h <= 0) return;
    amount = Clamp01(amount);
    if (amount <= 0) return;
    // A full sprite needs no cut outline, so it takes the ordinary way; amounts in between are
    // drawn as a polygon.
    if (amount >= 1) {
        SpriteDraw draw;
        draw.dest = dest;
        draw.uv = uv;
        draw.tint = tint;
        draw.blend = blend;
        DrawSprite(texture, draw);
        return;
    }
    const float hw = dest.w * 0.5f, hh = dest.h * 0.5f;
    Geometry::RadialFillPoints({dest.x + hw, dest.y + hh}, hw, hh, amount, true, points_);
    SDL_Color c = ToSdlColor(tint);
    scratch_.Clear();
    for (Vec2 p : points_) {
        // Each point takes the texture position it would have in the whole sprite, so the picture
        // is uncovered and not squeezed: a point halfway across `dest` gets the middle of `uv`.
        SDL_FPoint t{uv.x + (p.x - dest.x) / dest.w * uv.w, uv.y + (p.y - dest.y) / dest.h * uv.h};
        scratch_.vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, t});
    }
    // A fan in which every triangle starts at point 0, so the points must come in outline order.
    for (int i = 1; i + 1 < int(scratch_.vertices.size()); ++i)
        scratch_.indices.insert(scratch_.indices.end(), {0, i, i + 1});
    Submit(texture->Sdl(), blend, scratch_.vertices, scratch_.indices);
}

// ---------------------------------------------------------------- text

Rect Renderer::DrawText(std::string_view text, Rect box, const TextStyle& style) {
    if (!renderer_ || text.empty()) return {box.x, box.y, 0, 0};
    // Glyphs are made at their size in target pixels and drawn back at canvas size: one glyph pixel
    // per target pixel.
    const float ps = scaleX_;
    // A wrap of 0 means no wrapping and an outline of 0 means none, so both are held to at least 1
    // when they are wanted.
    int wrap = style.wrap ? std::max(1, int(box.w * ps)) : 0;
    int outline =
        style.effect == TextEffect::Outline ? std::max(1, int(std::lround(style.effectSize * ps))) : 0;
    const int size = std::max(1, int(std::lround(float(style.size) * ps)));
    const TextTexture* t = texts_->Get(text, size, style.bold, wrap, style.hAlign, outline);
    if (!t || !t->fill) return {box.x, box.y, 0, 0};

    // Back to canvas units: 90 glyph pixels at scale 1.5 take 60. Text wider than its box sticks
    // out on the side away from its alignment, or on both sides when centred.
    float w = float(t->width) / ps, h = float(t->height) / ps;
    float x = style.hAlign == HAlign::Left    ? box.x
              : style.hAlign == HAlign::Right ? box.x + box.w - w
                                              : box.x + (box.w - w) * 0.5f;
    float y = style.vAlign == VAlign::Top      ? box.y
              : style.vAlign == VAlign::Bottom ? box.y + box.h - h
                                               : box.y + (box.h - h) * 0.5f;
    float s = style.scale;
    if (s <= 0) return {box.x, box.y, 0, 0};
    if (s == 1) {
        // On whole target pixels, so the glyphs stay sharp.
        x = std::round(x * ps) / ps;
        y = std::round(y * scaleY_) / scaleY_;
    } else {
        // Scaled about the centre of the box, as a scaled widget would be.
        Vec2 c{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
        // With the centre at 50 and a scale of 2, an x of 20 moves to -10. The glyphs were made
        // for the unscaled size, so here they are stretched.
        x = c.x + (x - c.x) * s;
        y = c.y + (y - c.y) * s;
        w *= s;
        h *= s;
    }
    SpriteDraw draw;
    if (style.effect == TextEffect::Shadow) {
        draw.dest = {x + style.effectSize * s, y + style.effectSize * s, w, h};
        // Multiplied by the text's own alpha, so the effect fades together with the text: 0.5 and
        // 0.5 give 0.25.
        draw.tint = style.effectColor.WithAlpha(style.effectColor.a * style.color.a);
        DrawSprite(t->fill.get(), draw);
        if (t->color) DrawSprite(t->color.get(), draw);
    } else if (style.effect == TextEffect::Outline && t->outline) {
        // The outline's texture reaches outlinePad beyond the fill on each side, so it starts that
        // much further up and left to lie evenly around it.
        float pad = float(t->outlinePad) / ps * s;
        draw.dest = {x - pad, y - pad, t->outline->Width() / ps * s, t->outline->Height() / ps * s};
        draw.tint = style.effectColor.WithAlpha(style.effectColor.a * style.color.a);
        DrawSprite(t->outline.get(), draw);
    }
    draw.dest = {x, y, w, h};
    draw.tint = style.color;
    DrawSprite(t->fill.get(), draw);
    if (t->color) {
        // Coloured glyphs keep their colours: only the text's alpha applies.
        draw.tint = Color::White().WithAlpha(style.color.a);
        DrawSprite(t->color.get(), draw);
    }
    // The rectangle of the text itself, without the shadow or outline around it.
    return draw.dest;
}

Vec2 Renderer::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) {
    if (!renderer_) return {0, 0};
    // Measured at the style's own size in canvas units, not at target pixels, so the result does
    // not change with the window. A wrapWidth of 0 or less measures without wrapping.
    int wrap = style.wrap && wrapWidth > 0 ? std::max(1, int(wrapWidth)) : 0;
    return texts_->Measure(text, style.size, style.bold, wrap) * style.scale;
}

// ---------------------------------------------------------------- clipping

void Renderer::PushClip(Rect rect) {
    // Rounded outwards so no part of the rectangle is cut: x 10.4 with a width of 5 covers 10 to
    // 16.
    int x0 = int(std::floor(rect.x)), y0 = int(std::floor(rect.y));
    int x1 = int(std::ceil(rect.x + rect.w)), y1 = int(std::ceil(rect.y + rect.h));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // Each entry is already cut to the one below it, so a nested clip can only shrink and
    // ApplyClip needs just the top one. Where the two do not meet, an empty rectangle is still
    // pushed, which keeps pushes and pops in pairs.
    if (!clips_.empty()) {
        SDL_Rect both;
        if (SDL_IntersectRect(&clips_.back(), &r, &both))
            r = both;
        else
            r = {clips_.back().x, clips_.back().y, 0, 0};
    }
    clips_.push_back(r);
    ApplyClip();
}

void Renderer::PopClip() {
    if (clips_.empty()) {
        Log::Warn("PopClip without a matching PushClip");
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    if (!renderer_) return;
    if (signing_) {
        // A width of -1 stands for no clip at all. PushClip never stores a negative width, so this
        // cannot be mistaken for an empty area.
        SDL_Rect r = clips_.empty() ? SDL_Rect{0, 0, -1, -1} : clips_.back();
        SignValue(r);
        return;
    }
    Flush(); // what was drawn so far keeps the clip it was drawn under
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r = clips_.back();
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1}; // an empty area: everything falls outside
    SDL_RenderSetClipRect(renderer_, &r);
}

// ---------------------------------------------------------------- read-back

bool Renderer::ReadCanvas(std::vector<uint8_t>& rgba) {
    if (!renderer_) return false;
    Flush();
    // Sized in target pixels, not canvas units, with rows packed tightly at four bytes a pixel.
    // Reading takes whatever target is bound, which is why EndFrame binds the canvas again.
    rgba.assign(size_t(targetWidth_) * size_t(targetHeight_) * 4, 0);
    SDL_Rect all{0, 0, targetWidth_, targetHeight_};
    if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, rgba.data(), targetWidth_ * 4) != 0) {
        Log::Warn("Canvas could not be read back: {}", SDL_GetError());
        return false;
    }
    return true;
}

Pixel Renderer::ReadPixel(int x, int y) {
    Pixel p;
    // x and y are canvas pixels; outside the canvas a default Pixel comes back.
    if (!renderer_ || x < 0 || y < 0 || x >= kCanvasWidth || y >= canvasHeight_) return p;
    Flush();
    // The target pixel under the middle of the canvas pixel.
    SDL_Rect r{std::min(targetWidth_ - 1, int((float(x) + 0.5f) * scaleX_)),
               std::min(targetHeight_ - 1, int((float(y) + 0.5f) * scaleY_)), 1, 1};
    uint8_t px[4] = {0, 0, 0, 0};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, px, 4) == 0)
        p = {px[0], px[1], px[2], px[3]};
    return p;
}

bool Renderer::SaveScreenshot(const std::string& path, int outputWidth, int outputHeight) {
    std::vector<uint8_t> rgba;
    if (!ReadCanvas(rgba)) return false;
    // Blending can leave the target partly transparent, which would show in the saved file, so
    // every pixel is made opaque.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    // The surface only borrows the pixels: `rgba` must outlive it, and freeing the surface leaves
    // them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), targetWidth_, targetHeight_, 32,
                                                              targetWidth_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warn("Screenshot '{}' failed: {}", path, SDL_GetError());
        return false;
    }
    // The canvas alone, or what a window of the given size shows: the canvas fitted into it with bars.
    const bool window = outputWidth > 0 && outputHeight > 0;
    Letterbox box;
    if (window) {
        box = ComputeLetterbox(outputWidth, outputHeight, kCanvasWidth, canvasHeight_);
    } else {
        outputWidth = kCanvasWidth;
        outputHeight = canvasHeight_;
        box.area = {0, 0, float(outputWidth), float(outputHeight)};
    }
    SDL_Rect area{int(box.area.x), int(box.area.y), int(box.area.w), int(box.area.h)};
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out || area.w <= 0 || area.h <= 0) {
        Log::Warn("Screenshot '{}' at {}x{} failed: {}", path, outputWidth, outputHeight, SDL_GetError());
        if (out) SDL_FreeSurface(out);
        SDL_FreeSurface(surface);
        return false;
    }
    // Covers everything first, so the bar colour remains wherever neither the picture nor a strip
    // is put on top.
    SDL_FillRect(out, nullptr,
                 SDL_MapRGBA(out->format, To8(barColor_.r), To8(barColor_.g), To8(barColor_.b), 255));
    if (area.w == surface->w && area.h == surface->h) {
        // The drawn pixels themselves.
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(surface, nullptr, out, &area);
        // The bars as the window shows them: the picture's edges carried on.
        BarFill bars[4];
        // The strips fit because picture and area have the same size here. One bar can be empty
        // when the space is uneven: x 1 and width 800 in an output 801 wide leave nothing on the
        // right.
        for (int i = 0, n = BarFills(area, outputWidth, outputHeight, bars); i < n; ++i)
            if (bars[i].to.w > 0 && bars[i].to.h > 0)
                SDL_BlitScaled(surface, &bars[i].from, out, &bars[i].to);
    } else {
        // Another size: halved (every 2 x 2 pixels averaged) while more than twice too big, so thin
        // strokes do not fall between the samples, then resized smoothly.
        while (surface->w >= 2 * area.w && surface->h >= 2 * area.h) {
            SDL_Surface* half = HalveSurface(surface);
            if (!half) break;
            SDL_FreeSurface(surface);
            surface = half;
        }
        if (SDL_SoftStretchLinear(surface, nullptr, out, &area) != 0)
            SDL_BlitScaled(surface, nullptr, out, &area);
    }
    SDL_FreeSurface(surface);
    bool ok = IMG_SavePNG(out, path.c_str()) == 0;
    if (!ok) Log::Warn("Screenshot '{}' could not be written: {}", path, IMG_GetError());
    SDL_FreeSurface(out);
    return ok;
}

} // namespace engine::render
