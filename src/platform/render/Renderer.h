#pragma once
// The drawing surface of the game: a portrait canvas 1080 wide (1920 high, taller on taller phones;
// see Viewport.h), fitted into the window.
//
// COORDINATES: every position and rectangle given to the Renderer is in canvas pixels, origin at the
// TOP-LEFT corner of the canvas, x to the right, y DOWN. Angles are degrees, CLOCKWISE on screen, and
// for arcs and radial fills they are measured from 12 o'clock. (The world above is y-up; it converts.)
//
// PIXELS: the canvas is drawn at the window's own pixel size, not at 1080 wide and then resized. The
// target texture is the size of the canvas picture in the window (canvas size x PixelScale()), every
// draw is scaled into it, and texts and pictures are rasterised at their size on screen, so small
// text keeps its strokes on a small window and nothing is blurred on a large one. EndFrame copies the
// target into the window one to one, with bars in the scene's colour where the window's shape differs.
// Headless, the same software target is drawn for an output size given at creation (the canvas size
// by default): the same pixels, no window.
//
// On an accelerated renderer the draws of a frame are batched (see Batcher.h): they reach the GPU in
// as few calls as the drawing order allows, when the frame ends, a clip area changes or the canvas is
// read back. The software renderer draws each one at once.
#include "platform/core/Math.h"
#include "platform/render/Batcher.h"
#include "platform/render/BlendMode.h"
#include "platform/render/Geometry.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextStyle.h"
#include "platform/render/TextureCache.h"
#include "platform/render/Viewport.h"
#include "platform/render/Window.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

// One textured rectangle.
struct SpriteDraw {
    Rect dest;                   // canvas pixels; a negative width or height mirrors the picture
    Rect uv = {0, 0, 1, 1};      // part of the texture to show, in fractions of its size
    Color tint = Color::White(); // multiplies the picture, alpha included
    float rotation = 0;          // degrees clockwise
    Vec2 pivot = {0.5f, 0.5f};   // rotation centre as a fraction of dest (0, 0 = top-left)
    bool flipX = false, flipY = false;
    BlendMode blend = BlendMode::Alpha;
};

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Accelerated renderer on the window where available, else the software one.
    bool Create(Window& window, bool vsync = false);
    // No window: a software renderer drawing the canvas as a window of this drawable size would show
    // it (by default the design canvas itself, 1080 x 1920, one pixel per canvas pixel).
    bool CreateHeadless(int outputWidth = kCanvasWidth, int outputHeight = kCanvasHeight);
    // Headless: the drawable size of the window being stood in for (a resize). Ignored when windowed.
    void SetHeadlessOutputSize(int outputWidth, int outputHeight);
    void Destroy();

    bool IsReady() const { return renderer_ != nullptr; }
    bool IsHeadless() const { return headless_; }
    bool IsAccelerated() const { return accelerated_; }
    std::string Name() const;
    SDL_Renderer* Sdl() const { return renderer_; }

    // Both caches read from here ("art/...", "fonts/...").
    void SetAssetRoot(const std::string& root);
    TextureCache& Textures() { return *textures_; }
    TextCache& Texts() { return *texts_; }

    // Batching is on by default on accelerated renderers; it can be switched either way.
    void SetBatching(bool on);
    bool IsBatching() const { return batching_; }
    // Draws made and draw calls sent during the last finished frame.
    struct FrameCounts {
        int draws = 0, drawCalls = 0;
    };
    const FrameCounts& LastFrameCounts() const { return lastCounts_; }

    // --- frame ---
    void BeginFrame(Color clear);
    // Shows the canvas in the window (letter-boxed) and presents. Headless: nothing to show.
    void EndFrame();
    // A dry run of a frame: between these two calls nothing is drawn; every draw and clip only adds to
    // a fingerprint of the frame. Two frames with the same fingerprint look the same, so a caller can
    // leave out presenting one that would show nothing new.
    void BeginSignature();
    uint64_t EndSignature();
    bool IsSigning() const { return signing_; }
    void SetBarColor(Color color) { barColor_ = color; }

    // --- window <-> canvas (window coordinates are the points of mouse and touch events) ---
    // Where the canvas sits in the window's drawable area (headless: in the output size it was given).
    Letterbox CurrentLetterbox() const;
    // The canvas height of the frame being drawn (1920 and up; see Viewport.h).
    int CanvasHeightInUse() const { return canvasHeight_; }
    // Target pixels per canvas pixel: what texts and pictures are rasterised at.
    float PixelScale() const { return scaleX_; }
    // The size of the drawing target in pixels (the canvas picture as the window shows it).
    int TargetWidth() const { return targetWidth_; }
    int TargetHeight() const { return targetHeight_; }
    Vec2 WindowToCanvas(Vec2 windowPoint) const;
    Vec2 CanvasToWindow(Vec2 canvasPoint) const;

    // --- shapes (alpha-blended by default, smooth edges) ---
    void FillRect(Rect rect, Color color, BlendMode blend = BlendMode::Alpha);
    void FillCircle(Vec2 centre, float radius, Color color, BlendMode blend = BlendMode::Alpha);
    void StrokeCircle(Vec2 centre, float radius, float thickness, Color color,
                      BlendMode blend = BlendMode::Alpha);
    // An annulus, or the part of it from startDeg to endDeg (clockwise from 12 o'clock).
    void FillRing(Vec2 centre, float innerRadius, float outerRadius, Color color, float startDeg = 0,
                  float endDeg = 360, BlendMode blend = BlendMode::Alpha);
    void FillRoundedRect(Rect rect, float radius, Color color, BlendMode blend = BlendMode::Alpha);
    void StrokeRoundedRect(Rect rect, float radius, float thickness, Color color,
                           BlendMode blend = BlendMode::Alpha);
    // Convex polygons only (either winding).
    void FillPolygon(std::span<const Vec2> points, Color color, BlendMode blend = BlendMode::Alpha);
    void StrokePolygon(std::span<const Vec2> points, float thickness, Color color, bool closed = true,
                       BlendMode blend = BlendMode::Alpha);
    void DrawLine(Vec2 from, Vec2 to, float thickness, Color color, BlendMode blend = BlendMode::Alpha);
    // A texture on a free quad: corners in order around it, uvs in fractions of the texture.
    void DrawQuad(const Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                  Color tint = Color::White(), BlendMode blend = BlendMode::Alpha);
    // Any prepared mesh (untextured when texture is null).
    void DrawGeometry(const Geometry& geometry, const Texture* texture = nullptr,
                      BlendMode blend = BlendMode::Alpha);

    // --- sprites ---
    void DrawSprite(const Texture* texture, const SpriteDraw& draw);
    // Looks the picture up in the texture cache at the drawn size, then draws it.
    void DrawImage(std::string_view path, const SpriteDraw& draw);
    // The picture revealed clockwise from 12 o'clock, `amount` 0..1 of the full turn.
    void DrawSpriteRadial(const Texture* texture, Rect dest, float amount, Color tint = Color::White(),
                          Rect uv = {0, 0, 1, 1}, BlendMode blend = BlendMode::Alpha);

    // --- text ---
    // Draws text aligned inside `box` (wrapping to its width when style.wrap); returns the area covered
    // by the glyph block (without the effect).
    Rect DrawText(std::string_view text, Rect box, const TextStyle& style);
    Vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0);

    // --- clipping (nested areas intersect; scroll views) ---
    void PushClip(Rect rect);
    void PopClip();
    size_t ClipDepth() const { return clips_.size(); }

    // --- read-back ---
    // Sends the batched draws now (reading back and ending the frame do it by themselves).
    void Flush();
    // Writes the canvas at its own size (1080 wide) as a PNG or, given an output size, as the window of
    // that size shows it (bars included). At the output size the renderer draws for, these are the
    // drawn pixels themselves; any other size is resized smoothly from them.
    bool SaveScreenshot(const std::string& path, int outputWidth = 0, int outputHeight = 0);
    // The drawn pixel under a canvas point.
    Pixel ReadPixel(int x, int y);
    // The whole drawing target as RGBA bytes, row by row: TargetWidth() x TargetHeight() pixels (the
    // canvas size when one pixel is drawn per canvas pixel).
    bool ReadCanvas(std::vector<uint8_t>& rgba);

    // A texture is about to go: batched draws that use it are sent first.
    static void BeforeTextureDestroyed(SDL_Texture* texture);

private:
    bool FinishCreate();
    // Sizes the target texture for this letter-box (recreated when the size changes) and sets the
    // scale of every draw into it.
    bool FitTarget(const Letterbox& box);
    void ApplyScale();
    // Triangles of one texture (null: flat colour), batched or drawn at once.
    void Submit(SDL_Texture* texture, BlendMode blend, std::span<const SDL_Vertex> vertices,
                std::span<const int> indices);
    void BatchSprite(const Texture* texture, Rect dest, Rect uv, Color tint, float rotation, Vec2 pivot,
                     bool flipX, bool flipY, BlendMode blend);
    void ApplyClip();
    void ApplyDrawBlend(BlendMode blend);
    void PrepareTexture(const Texture* texture, Color tint, BlendMode blend);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr; // what the headless renderer is bound to (the canvas is a target in it)
    SDL_Texture* canvas_ = nullptr;  // the drawing target
    int targetWidth_ = kCanvasWidth, targetHeight_ = kCanvasHeight;
    int canvasHeight_ = kCanvasHeight;
    float scaleX_ = 1, scaleY_ = 1;
    int headlessWidth_ = kCanvasWidth, headlessHeight_ = kCanvasHeight;
    int maxTextureWidth_ = 0, maxTextureHeight_ = 0; // 0: no limit
    bool headless_ = false, accelerated_ = false;
    Color barColor_ = Color::Hex(0x0c0d12);
    std::vector<SDL_Rect> clips_;
    Geometry scratch_;
    std::vector<Vec2> points_;
    std::vector<SDL_Vertex> clamped_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    Batcher batcher_;
    bool batching_ = false;
    int frameDraws_ = 0;
    bool signing_ = false;
    uint64_t signature_ = 0;
    void Sign(const void* data, size_t bytes);
    template <class T> void SignValue(const T& v) { Sign(&v, sizeof v); }
    FrameCounts lastCounts_;
};

} // namespace engine::render
