// The presentation backend: letter-box math, shapes, sprites, clipping, text and picture caches, read-back.
#include "platform/app/Backend.h"
#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Viewport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using namespace engine;
using namespace engine::render;
using engine::app::Backend;
using engine::app::BackendConfig;

namespace {

// A scratch path of this process's own, so that test runs side by side never share a file.
std::filesystem::path Scratch(const std::string& name) {
    const std::filesystem::path n(name);
    return std::filesystem::path(::testing::TempDir()) /
           (n.stem().string() + "-" + std::to_string(getpid()) + n.extension().string());
}

// A screenshot is the whole canvas at full resolution, read back as a PNG.
void ExpectFullCanvasScreenshot(Renderer& r, const std::string& name) {
    const std::string path = Scratch(name).string();
    ASSERT_TRUE(r.SaveScreenshot(path));
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, kCanvasWidth);
    EXPECT_EQ(back->h, kCanvasHeight);
    SDL_FreeSurface(back);
    std::filesystem::remove(path);
}

// Channel-wise closeness of a read-back pixel to an expected colour.
::testing::AssertionResult Near(Pixel p, int r, int g, int b, int tolerance = 6) {
    if (std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(p.r) << "," << int(p.g) << "," << int(p.b)
                                         << ") expected (" << r << "," << g << "," << b << ")";
}

class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        backend_ = new Backend();
        BackendConfig config;
        config.headless = true;
        config.audio = false;
        config.assetRoot = DataPaths::Assets();
        ASSERT_TRUE(backend_->Init(config));
    }
    static void TearDownTestSuite() {
        delete backend_;
        backend_ = nullptr;
    }
    Renderer& R() { return backend_->GetRenderer(); }

    std::unique_ptr<Texture> SolidTexture(Uint8 r, Uint8 g, Uint8 b) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
        auto t = Texture::FromSurface(R().Sdl(), s);
        SDL_FreeSurface(s);
        return t;
    }

    // A texture made in memory: left half red, right half green.
    std::unique_ptr<Texture> TwoColourTexture() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect left{0, 0, 32, 32}, right{32, 0, 32, 32};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        auto t = Texture::FromSurface(R().Sdl(), s);
        SDL_FreeSurface(s);
        return t;
    }

    static inline Backend* backend_ = nullptr;
};

const Color kDark = Color::Hex(0x101418);

} // namespace

TEST(LetterboxTest, FitsCanvasIntoWindowsOfEveryShape) {
    struct Case {
        const char* name;
        int w, h;
        float scale;
        Rect area;
    } cases[] = {
        {"exact half", 540, 960, 0.5f, {0, 0, 540, 960}},
        {"exact full", 1080, 1920, 1.0f, {0, 0, 1080, 1920}},
        {"wide desktop", 1920, 1080, 0.5625f, {656, 0, 608, 1080}},
        {"tall phone: the canvas grows", 1080, 2400, 1.0f, {0, 0, 1080, 2400}},
        {"taller than 21:9: bars", 1080, 2700, 1.0f, {0, 90, 1080, 2520}},
        {"square", 1000, 1000, 1000.0f / 1920.0f, {218, 0, 563, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Letterbox box = ComputeLetterbox(c.w, c.h);
        EXPECT_NEAR(box.scale, c.scale, 1e-4f);
        EXPECT_EQ(box.area, c.area);
        // The picture always fits and is centred (to a pixel).
        EXPECT_LE(box.area.x + box.area.w, float(c.w));
        EXPECT_LE(box.area.y + box.area.h, float(c.h));
        EXPECT_NEAR(box.area.x, c.w - (box.area.x + box.area.w), 1.0f);
        EXPECT_NEAR(box.area.y, c.h - (box.area.y + box.area.h), 1.0f);
    }
    EXPECT_EQ(ComputeLetterbox(0, 0).area.w, 0.0f); // a minimised window
}

TEST(LetterboxTest, WindowAndCanvasPointsRoundTrip) {
    for (auto [w, h] : {std::pair{1920, 1080}, {1080, 2400}, {540, 960}, {777, 333}}) {
        Letterbox box = ComputeLetterbox(w, h);
        for (Vec2 p : {Vec2{0, 0}, Vec2{540, 960}, Vec2{1079, 1919}, Vec2{12.5f, 1500.25f}}) {
            Vec2 back = OutputToCanvas(box, CanvasToOutput(box, p));
            EXPECT_NEAR(back.x, p.x, 1e-2f);
            EXPECT_NEAR(back.y, p.y, 1e-2f);
        }
    }
    // The canvas corners land on the picture's corners; a tap in a bar is outside the canvas.
    Letterbox wide = ComputeLetterbox(1920, 1080);
    EXPECT_EQ(CanvasToOutput(wide, {0, 0}), (Vec2{656, 0}));
    EXPECT_EQ(CanvasToOutput(wide, {1080, 1920}), (Vec2{1264, 1080}));
    EXPECT_LT(OutputToCanvas(wide, {100, 500}).x, 0.0f);
    EXPECT_GT(OutputToCanvas(wide, {1800, 500}).x, 1080.0f);
}

TEST_F(RenderTest, GoldenPixelsOfCircleRoundedRectAndRing) {
    R().BeginFrame(kDark);
    R().FillCircle({200, 200}, 100, Color(1, 0, 0));
    R().FillRoundedRect({400, 100, 300, 200}, 40, Color(0, 0, 1));
    R().FillRing({300, 600}, 80, 100, Color(1, 1, 1));

    EXPECT_TRUE(Near(R().ReadPixel(200, 200), 255, 0, 0));     // circle centre
    EXPECT_TRUE(Near(R().ReadPixel(200, 105), 255, 0, 0));     // just inside the top
    EXPECT_TRUE(Near(R().ReadPixel(200, 95), 16, 20, 24));     // just outside the top
    EXPECT_TRUE(Near(R().ReadPixel(275, 275), 16, 20, 24));    // outside, by the diagonal
    EXPECT_TRUE(Near(R().ReadPixel(550, 200), 0, 0, 255));     // rounded rect middle
    EXPECT_TRUE(Near(R().ReadPixel(403, 103), 16, 20, 24));    // cut-off corner
    EXPECT_TRUE(Near(R().ReadPixel(420, 200), 0, 0, 255));     // straight left edge
    EXPECT_TRUE(Near(R().ReadPixel(300, 510), 255, 255, 255)); // on the ring (top)
    EXPECT_TRUE(Near(R().ReadPixel(390, 600), 255, 255, 255)); // on the ring (right)
    EXPECT_TRUE(Near(R().ReadPixel(300, 600), 16, 20, 24));    // the hole
    EXPECT_TRUE(Near(R().ReadPixel(300, 490), 16, 20, 24));    // beyond the ring

    // Edges are feathered: crossing the edge passes through blended pixels, not a hard step.
    R().FillCircle({600, 800}, 50.5f, Color(1, 0, 0));
    int blended = 0;
    for (int x = 640; x < 660; ++x) {
        Pixel p = R().ReadPixel(x, 800);
        if (p.r > 50 && p.r < 220) ++blended;
    }
    EXPECT_GE(blended, 1);
}

TEST_F(RenderTest, PartialRingAndRadialFillSweepClockwiseFromTop) {
    R().BeginFrame(kDark);
    R().FillRing({300, 300}, 80, 100, Color(1, 1, 1), 0, 90);            // 12 o'clock to 3 o'clock
    EXPECT_TRUE(Near(R().ReadPixel(300 + 64, 300 - 64), 255, 255, 255)); // half way along
    EXPECT_TRUE(Near(R().ReadPixel(300 - 64, 300 - 64), 16, 20, 24));    // top-left: not reached
    EXPECT_TRUE(Near(R().ReadPixel(300, 390), 16, 20, 24));              // bottom: not reached

    auto white = SolidTexture(255, 255, 255);
    R().DrawSpriteRadial(white.get(), {600, 100, 200, 200}, 0.25f, Color(0, 1, 0));
    EXPECT_TRUE(Near(R().ReadPixel(750, 150), 0, 255, 0));  // top-right quarter: revealed
    EXPECT_TRUE(Near(R().ReadPixel(650, 150), 16, 20, 24)); // top-left: hidden
    EXPECT_TRUE(Near(R().ReadPixel(750, 250), 16, 20, 24)); // bottom-right: hidden
}

TEST_F(RenderTest, SpritesTintMirrorRotateAndCrop) {
    auto texture = TwoColourTexture();
    ASSERT_TRUE(texture);
    struct Case {
        const char* name;
        SpriteDraw draw;
        Pixel left, right;
    };
    SpriteDraw plain;
    plain.dest = {100, 100, 200, 100};
    SpriteDraw flipped = plain;
    flipped.flipX = true;
    SpriteDraw negative = plain;
    negative.dest = {300, 100, -200, 100}; // same area, mirrored by a negative width
    SpriteDraw turned = plain;
    turned.rotation = 180;
    SpriteDraw tinted = plain;
    tinted.tint = Color(1, 1, 1, 0.5f);
    SpriteDraw cropped = plain;
    cropped.uv = {0.5f, 0, 0.5f, 1};
    const Case cases[] = {
        {"plain", plain, {255, 0, 0, 255}, {0, 255, 0, 255}},
        {"flipX", flipped, {0, 255, 0, 255}, {255, 0, 0, 255}},
        {"negative width", negative, {0, 255, 0, 255}, {255, 0, 0, 255}},
        {"rotated 180", turned, {0, 255, 0, 255}, {255, 0, 0, 255}},
        {"half alpha", tinted, {136, 10, 12, 255}, {8, 138, 12, 255}},
        {"right half only", cropped, {0, 255, 0, 255}, {0, 255, 0, 255}},
    };
    // Drawn at once (the software renderer) and batched into meshes (accelerated renderers).
    for (bool batched : {false, true}) {
        R().SetBatching(batched);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (batched ? ", batched" : ""));
            R().BeginFrame(kDark);
            R().DrawSprite(texture.get(), c.draw);
            EXPECT_TRUE(Near(R().ReadPixel(140, 150), c.left.r, c.left.g, c.left.b));
            EXPECT_TRUE(Near(R().ReadPixel(260, 150), c.right.r, c.right.g, c.right.b));
            EXPECT_TRUE(Near(R().ReadPixel(90, 150), 16, 20, 24));
        }
    }
    R().SetBatching(false);
}

TEST_F(RenderTest, AFreeQuadAndATurnAboutACornerLandWhereTheirCornersSay) {
    auto texture = TwoColourTexture(); // left half red, right half green
    ASSERT_TRUE(texture);
    struct Probe {
        int x, y, r, g, b;
    };
    const Probe probes[] = {
        // The quad narrows to the right: its top edge runs from (100, 100) down to (500, 150).
        {150, 250, 255, 0, 0},
        {450, 250, 0, 255, 0},
        {200, 130, 255, 0, 0},
        {450, 138, 16, 20, 24},
        {300, 395, 16, 20, 24},
        // A 200 x 100 picture turned a quarter clockwise about its top-left corner (600, 100).
        {550, 150, 255, 0, 0},
        {550, 250, 0, 255, 0},
        {700, 150, 16, 20, 24},
    };
    for (bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "batched" : "at once");
        R().SetBatching(batched);
        R().BeginFrame(kDark);
        R().DrawQuad(texture.get(), {Vec2{100, 100}, Vec2{500, 150}, Vec2{500, 350}, Vec2{100, 400}},
                     {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}});
        SpriteDraw turned;
        turned.dest = {600, 100, 200, 100};
        turned.pivot = {0, 0};
        turned.rotation = 90;
        R().DrawSprite(texture.get(), turned);
        for (const Probe& p : probes)
            EXPECT_TRUE(Near(R().ReadPixel(p.x, p.y), p.r, p.g, p.b)) << "at " << p.x << ", " << p.y;
    }
    R().SetBatching(false);
}

TEST_F(RenderTest, BatchedDrawsKeepTheirOrderWhereTheyOverlapAndOutliveTheirTextures) {
    auto red = SolidTexture(255, 0, 0);
    auto blue = SolidTexture(0, 0, 255);
    auto draw = [&](const Texture* t, Rect dest) {
        SpriteDraw d;
        d.dest = dest;
        R().DrawSprite(t, d);
    };
    struct Probe {
        int x, y, r, g, b;
    };
    const Probe probes[] = {
        {50, 50, 255, 0, 0},     {250, 50, 0, 0, 255},
        {420, 20, 255, 0, 0},    {475, 75, 0, 0, 255}, // the second blue covers the red under it
        {525, 125, 255, 0, 0},                         // and the last red covers that blue
        {620, 620, 0, 255, 0},                         // a flat shape between pictures
        {900, 900, 255, 255, 0}, // drawn with a texture that is gone before the frame ends
    };
    for (bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "batched" : "at once");
        R().SetBatching(batched);
        R().BeginFrame(kDark);
        draw(red.get(), {0, 0, 100, 100});
        draw(blue.get(), {200, 0, 100, 100});
        draw(red.get(), {400, 0, 100, 100});   // joins the first red: nothing between touches it
        draw(blue.get(), {450, 50, 100, 100}); // joins the first blue, drawn after both reds
        draw(red.get(), {500, 100, 100, 100}); // over that blue: a third mesh
        R().FillRect({600, 600, 50, 50}, Color(0, 1, 0));
        {
            auto yellow = SolidTexture(255, 255, 0);
            draw(yellow.get(), {850, 850, 100, 100});
        }
        R().EndFrame();
        for (const Probe& p : probes)
            EXPECT_TRUE(Near(R().ReadPixel(p.x, p.y), p.r, p.g, p.b)) << "at " << p.x << ", " << p.y;
        EXPECT_EQ(R().LastFrameCounts().draws, 7);
        // Batched: red, blue, red and green in four meshes (the yellow one was sent on its own when its
        // texture went, with everything before it).
        EXPECT_EQ(R().LastFrameCounts().drawCalls, batched ? 5 : 7);
    }
    R().SetBatching(false);
}

TEST_F(RenderTest, ClipAreasNestAndRestore) {
    R().BeginFrame(kDark);
    R().PushClip({100, 100, 200, 200});
    R().PushClip({200, 0, 500, 500}); // intersects to 200..300 x 100..300
    R().FillRect({0, 0, 1080, 1920}, Color(1, 1, 0));
    R().PopClip();
    R().FillCircle({120, 120}, 10, Color(0, 1, 1)); // only the outer clip applies now
    R().PopClip();
    EXPECT_EQ(R().ClipDepth(), 0u);
    R().FillCircle({900, 900}, 10, Color(1, 0, 1)); // no clip at all

    EXPECT_TRUE(Near(R().ReadPixel(250, 200), 255, 255, 0));
    EXPECT_TRUE(Near(R().ReadPixel(150, 200), 16, 20, 24)); // outside the inner clip
    EXPECT_TRUE(Near(R().ReadPixel(250, 350), 16, 20, 24)); // outside the outer clip
    EXPECT_TRUE(Near(R().ReadPixel(120, 120), 0, 255, 255));
    EXPECT_TRUE(Near(R().ReadPixel(900, 900), 255, 0, 255));
}

TEST_F(RenderTest, TextIsBuiltOnceAndRebuiltOnlyWhenItsShapeChanges) {
    ASSERT_TRUE(R().Texts().HasFont()) << "fonts missing under " << DataPaths::Assets();
    TextStyle style;
    style.size = 48;
    Rect box{100, 100, 800, 100};
    R().BeginFrame(kDark);
    int before = R().Texts().BuildCount();
    for (int i = 0; i < 20; ++i)
        R().DrawText("Roll the dice", box, style);
    EXPECT_EQ(R().Texts().BuildCount(), before + 1);

    auto expectBuilds = [&](const char* what, auto change, int extra) {
        SCOPED_TRACE(what);
        int start = R().Texts().BuildCount();
        TextStyle s = style;
        std::string text = "Roll the dice";
        change(s, text);
        R().DrawText(text, box, s);
        R().DrawText(text, box, s);
        EXPECT_EQ(R().Texts().BuildCount(), start + extra);
    };
    expectBuilds(
        "new text", [](TextStyle&, std::string& t) { t = "Your turn"; }, 1);
    expectBuilds(
        "new size", [](TextStyle& s, std::string&) { s.size = 60; }, 1);
    expectBuilds(
        "bold", [](TextStyle& s, std::string&) { s.bold = true; }, 1);
    expectBuilds(
        "outline", [](TextStyle& s, std::string&) { s.effect = TextEffect::Outline; }, 1);
    expectBuilds(
        "wrapped", [](TextStyle& s, std::string&) { s.wrap = true; }, 1);
    // Colour, alpha, shadow and scale are applied when drawing: no new texture.
    expectBuilds(
        "colour", [](TextStyle& s, std::string&) { s.color = Color(1, 0, 0); }, 0);
    expectBuilds(
        "shadow", [](TextStyle& s, std::string&) { s.effect = TextEffect::Shadow; }, 0);
    expectBuilds(
        "scale", [](TextStyle& s, std::string&) { s.scale = 1.3f; }, 0);

    // ...but the colour does reach the pixels.
    R().BeginFrame(kDark);
    TextStyle red = style;
    red.size = 200;
    red.color = Color(1, 0, 0);
    Rect drawn = R().DrawText("I", {0, 0, 400, 400}, red);
    Pixel p = R().ReadPixel(int(drawn.x + drawn.w / 2), int(drawn.y + drawn.h / 2));
    EXPECT_TRUE(Near(p, 255, 0, 0, 20));
}

TEST_F(RenderTest, TextCacheEvictsLeastRecentlyUsedBeyondBudget) {
    TextCache& texts = R().Texts();
    ASSERT_TRUE(texts.HasFont());
    texts.Clear();
    size_t oneEntry = 0;
    texts.Get("label 0", 40, false);
    oneEntry = texts.MemoryBytes();
    texts.SetMemoryBudget(oneEntry * 5);
    uint64_t generation = texts.Generation();
    for (int i = 1; i < 20; ++i)
        texts.Get("label " + std::to_string(i), 40, false);
    EXPECT_NE(texts.Generation(), generation); // holders of old pointers can tell
    EXPECT_LE(texts.MemoryBytes(), texts.MemoryBudget());
    EXPECT_LT(texts.EntryCount(), 20u);
    int builds = texts.BuildCount();
    texts.Get("label 19", 40, false); // recent: still there
    EXPECT_EQ(texts.BuildCount(), builds);
    texts.Get("label 0", 40, false); // long evicted: built again
    EXPECT_EQ(texts.BuildCount(), builds + 1);
    texts.SetMemoryBudget(48u << 20);
}

TEST_F(RenderTest, OddTextNeverCrashes) {
    TextCache& texts = R().Texts();
    ASSERT_TRUE(texts.HasFont());
    TextStyle style;
    style.wrap = true;
    R().BeginFrame(kDark);
    for (const char* text : {"Ludo \xF0\x9F\x8E\xB2\xF0\x9F\x98\x80 win!", "\xFF\xFE broken \xC3",
                             "line one\nline two", "Größe Ünïcødé 漢字"}) {
        SCOPED_TRACE(text);
        R().DrawText(text, {0, 0, 300, 200}, style);
        EXPECT_GT(R().MeasureText(text, style).x, 0.0f);
    }
    EXPECT_EQ(R().DrawText("", {0, 0, 100, 100}, style).w, 0.0f);
    int warnings = Log::WarningCount();
    for (int i = 0; i < 3; ++i)
        R().DrawText("\xE2\x80\x8B", {0, 0, 100, 100}, style); // zero-width space only
    EXPECT_EQ(Log::WarningCount(), warnings);
    std::string longText;
    for (int i = 0; i < 300; ++i)
        longText += "word ";
    Vec2 size = texts.Measure(longText, 36, false, 500);
    EXPECT_LE(size.x, 500.0f);
    EXPECT_GT(size.y, 36.0f * 10);
}

TEST_F(RenderTest, MissingOrBrokenPictureShowsPlaceholderAndWarnsOnce) {
    std::filesystem::path dir = Scratch("ludo_render_assets");
    std::filesystem::create_directories(dir / "art");
    std::ofstream(dir / "art" / "broken.png") << "this is not a png";
    std::ofstream(dir / "art" / "broken.svg") << "<html>nope</html>";
    TextureCache cache(R().Sdl());
    cache.SetAssetRoot(dir.string());

    for (const char* path : {"art/missing.svg", "art/missing.png", "art/broken.png", "art/broken.svg"}) {
        SCOPED_TRACE(path);
        int warnings = Log::WarningCount();
        const Texture* first = cache.Get(path, 64, 64);
        const Texture* again = cache.Get(path, 64, 64);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->IsPlaceholder());
        EXPECT_EQ(first, again);
        EXPECT_EQ(Log::WarningCount(), warnings + 1);
        EXPECT_NE(Log::LastProblem().find(path), std::string::npos);
    }
    // And it draws as the checker.
    R().BeginFrame(kDark);
    SpriteDraw draw;
    draw.dest = {0, 0, 64, 64};
    R().DrawSprite(cache.Get("art/missing.png"), draw);
    EXPECT_TRUE(Near(R().ReadPixel(4, 4), 255, 0, 255));
    EXPECT_TRUE(Near(R().ReadPixel(20, 4), 255, 255, 255));
    std::filesystem::remove_all(dir);
}

TEST_F(RenderTest, SvgIsRasterisedPerDrawnSizeStepAndPngOnce) {
    // A picture of our own, so the test does not depend on the art folder's contents.
    std::filesystem::path dir = Scratch("ludo_render_svg");
    std::filesystem::create_directories(dir / "art");
    std::ofstream(dir / "art" / "dot.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
        << R"(<circle cx="50" cy="50" r="45" fill="#e53935"/></svg>)";
    TextureCache cache(R().Sdl());
    cache.SetAssetRoot(dir.string());

    const Texture* small = cache.Get("art/dot.svg", 50, 50);
    const Texture* large = cache.Get("art/dot.svg", 300, 300);
    EXPECT_EQ(cache.EntryCount(), 2u);
    EXPECT_FALSE(small->IsPlaceholder());
    EXPECT_NE(small, large);
    EXPECT_EQ(small->Width(), 56); // 50 rounded up to the 8-pixel step
    EXPECT_EQ(large->Width(), 320);
    EXPECT_EQ(cache.Get("art/dot.svg", 53, 53), small);              // same step: reused
    EXPECT_NEAR(cache.Get("art/dot.svg", 120, 0)->Height(), 120, 1); // height follows the aspect
    // A stretched draw is rasterised to cover both sides, so it is scaled down, not blown up.
    const Texture* wide = cache.Get("art/dot.svg", 400, 100);
    EXPECT_GE(wide->Width(), 400);
    EXPECT_GE(wide->Height(), 100);
    EXPECT_EQ(cache.NativeSize("art/dot.svg"), (Vec2{100, 100}));

    struct {
        int in, out;
    } steps[] = {{1, 8},     {8, 8},     {9, 16},      {64, 64},    {65, 72},
                 {129, 144}, {300, 320}, {1000, 1024}, {9000, 4096}};
    for (auto s : steps)
        EXPECT_EQ(TextureCache::QuantizeSize(s.in), s.out) << s.in;

    // A PNG is loaded once at its own size, whatever size it is drawn at.
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 24, 12, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 10, 200, 30, 255));
    ASSERT_EQ(IMG_SavePNG(png, (dir / "art" / "bar.png").string().c_str()), 0);
    SDL_FreeSurface(png);
    const Texture* bar = cache.Get("art/bar.png", 10, 10);
    EXPECT_FALSE(bar->IsPlaceholder());
    EXPECT_EQ(bar->Width(), 24);
    EXPECT_EQ(cache.Get("art/bar.png", 500, 300), bar);
    EXPECT_EQ(cache.LoadCount(), 5); // dot.svg at four size steps, bar.png once

    // The real art folder, when the pictures are there.
    std::string pawn = DataPaths::Assets() + "/art/pawn_red.svg";
    if (std::filesystem::exists(pawn)) {
        EXPECT_FALSE(R().Textures().Get("art/pawn_red.svg", 96, 96)->IsPlaceholder());
    }
    std::filesystem::remove_all(dir);
}

TEST_F(RenderTest, ScreenshotOfAShowcaseScreenIsFullCanvas) {
    Renderer& r = R();
    r.BeginFrame(Color::Hex(0x1b2838));
    // Shapes.
    r.FillCircle({180, 200}, 110, Color::Hex(0xe53935));
    r.StrokeCircle({180, 200}, 120, 6, Color::Hex(0xffffff));
    r.FillRoundedRect({340, 100, 380, 200}, 36, Color::Hex(0x1e88e5));
    r.StrokeRoundedRect({340, 100, 380, 200}, 36, 5, Color::Hex(0xbbdefb));
    r.FillRing({900, 200}, 80, 110, Color::Hex(0x43a047).WithAlpha(0.35f));
    r.FillRing({900, 200}, 80, 110, Color::Hex(0x43a047), 0, 250);
    const Vec2 star[] = {{120, 420}, {240, 380}, {300, 480}, {200, 560}, {90, 520}};
    r.FillPolygon(star, Color::Hex(0xfdd835));
    r.StrokePolygon(star, 4, Color::Hex(0xffffff));
    r.DrawLine({360, 400}, {700, 560}, 10, Color::Hex(0xff7043));
    r.DrawLine({360, 560}, {700, 400}, 2, Color::Hex(0xffffff).WithAlpha(0.8f));
    r.FillCircle({880, 480}, 70, Color::Hex(0x8e24aa).WithAlpha(0.6f), BlendMode::Additive);
    // Pictures from the art folder.
    const char* pictures[] = {"art/pawn_red.svg",    "art/pawn_blue.svg", "art/pawn_green.svg",
                              "art/pawn_yellow.svg", "art/dice_5.svg",    "art/coin.svg",
                              "art/star.svg",        "art/trophy_1.svg"};
    for (int i = 0; i < 8; ++i) {
        SpriteDraw d;
        d.dest = {40.0f + i * 128.0f, 660, 112, 112};
        r.DrawImage(pictures[i], d);
    }
    SpriteDraw big;
    big.dest = {60, 820, 240, 240};
    r.DrawImage("art/pawn_purple.svg", big);
    big.dest = {540, 820, -240, 240}; // mirrored
    r.DrawImage("art/pawn_pink.svg", big);
    big.dest = {600, 840, 200, 200};
    big.rotation = 20;
    r.DrawImage("art/dice_6.svg", big);
    r.DrawSpriteRadial(r.Textures().Get("art/coin.svg", 200, 200), {840, 840, 200, 200}, 0.7f);
    const Texture* dice = r.Textures().Get("art/dice_3.svg", 200, 200);
    r.DrawQuad(dice, {Vec2{120, 1120}, Vec2{330, 1150}, Vec2{300, 1330}, Vec2{100, 1300}},
               {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}});
    // Text.
    TextStyle title;
    title.size = 96;
    title.bold = true;
    title.effect = TextEffect::Outline;
    title.effectColor = Color::Hex(0x4a148c);
    title.effectSize = 6;
    r.DrawText("Ludo", {0, 1380, 1080, 140}, title);
    TextStyle body;
    body.size = 40;
    body.wrap = true;
    body.effect = TextEffect::Shadow;
    r.DrawText("Roll a six to bring a pawn out. Capture to send rivals home! \xF0\x9F\x8E\xB2",
               {90, 1530, 900, 150}, body);
    TextStyle left = body;
    left.wrap = false;
    left.effect = TextEffect::None;
    left.hAlign = HAlign::Left;
    left.color = Color::Hex(0xffd54f);
    r.DrawText("1st  2nd  3rd  4th   1.5K coins", {90, 1700, 900, 60}, left);
    r.PushClip({700, 1120, 300, 200});
    r.FillRoundedRect({650, 1080, 400, 300}, 50, Color::Hex(0x26a69a));
    r.PopClip();

    ExpectFullCanvasScreenshot(r, "ludo_render_showcase.png");
    EXPECT_TRUE(Near(r.ReadPixel(180, 200), 0xe5, 0x39, 0x35));
}

TEST_F(RenderTest, WindowedCanvasKeepsFullResolutionAndMapsInput) {
    // The dummy video driver gives windows without a screen; skip where video cannot start at all.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    struct Case {
        int w, h;
        Vec2 barPoint; // a window pixel outside the picture (or none when it fills the window)
    } cases[] = {{540, 960, {-1, -1}}, {960, 540, {100, 270}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Window window;
        WindowConfig config;
        config.width = c.w;
        config.height = c.h;
        if (!window.Create(config)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            GTEST_SKIP() << "no window available";
        }
        Renderer windowed;
        ASSERT_TRUE(windowed.Create(window));
        windowed.BeginFrame(kDark);
        windowed.FillCircle({540, 960}, 200, Color(1, 0, 0));
        windowed.EndFrame();

        // Screenshots are the canvas at full resolution, whatever the window size.
        ExpectFullCanvasScreenshot(windowed, "ludo_render_windowed.png");
        EXPECT_TRUE(Near(windowed.ReadPixel(540, 960), 255, 0, 0));

        // The window centre is the canvas centre; the canvas corner is the picture's corner.
        Vec2 centre = windowed.WindowToCanvas({c.w / 2.0f, c.h / 2.0f});
        EXPECT_NEAR(centre.x, 540, 1.0f);
        EXPECT_NEAR(centre.y, 960, 1.0f);
        Letterbox box = windowed.CurrentLetterbox();
        Vec2 corner = windowed.CanvasToWindow({1080, 1920});
        EXPECT_NEAR(corner.x, box.area.x + box.area.w, 0.5f);
        EXPECT_NEAR(corner.y, box.area.y + box.area.h, 0.5f);

        // What the window shows: the picture in the middle, bars beside it carrying on its (dark) edges.
        SDL_SetRenderTarget(windowed.Sdl(), nullptr);
        auto windowPixel = [&](Vec2 p) {
            SDL_Rect r{int(p.x), int(p.y), 1, 1};
            uint8_t px[4] = {};
            SDL_RenderReadPixels(windowed.Sdl(), &r, SDL_PIXELFORMAT_RGBA32, px, 4);
            return Pixel{px[0], px[1], px[2], px[3]};
        };
        EXPECT_TRUE(Near(windowPixel({c.w / 2.0f, c.h / 2.0f}), 255, 0, 0));
        if (c.barPoint.x >= 0) {
            EXPECT_LT(windowed.WindowToCanvas(c.barPoint).x, 0.0f);
            EXPECT_TRUE(Near(windowPixel(c.barPoint), 0x10, 0x14, 0x18));
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(RenderTest, ScreenshotAtAWindowSizeIsWhatThatWindowShows) {
    R().BeginFrame(Color::Hex(0xff0000));
    R().EndFrame();
    const std::string path = Scratch("window-shot.png").string();
    ASSERT_TRUE(R().SaveScreenshot(path, 360, 780)); // a 19.5:9 phone: bars above and below
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 360);
    EXPECT_EQ(back->h, 780);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
    auto at = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Pixel{p[0], p[1], p[2], 255};
    };
    EXPECT_TRUE(Near(at(180, 390), 255, 0, 0)) << "the canvas in the middle";
    EXPECT_FALSE(Near(at(180, 5), 255, 0, 0, 40)) << "a bar at the top";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(back);
    std::filesystem::remove(path);
}

TEST_F(RenderTest, ThinStrokesSurviveAScreenshotAtASmallWindow) {
    // One-pixel lines every third column: shrunk three times straight, the samples fall between them.
    auto white = SolidTexture(255, 255, 255);
    R().BeginFrame(Color::Black());
    for (int x = 0; x < kCanvasWidth; x += 3)
        R().DrawSprite(white.get(), SpriteDraw{Rect{float(x), 0, 1, float(kCanvasHeight)}});
    R().EndFrame();
    const std::string path = Scratch("thin-shot.png").string();
    ASSERT_TRUE(R().SaveScreenshot(path, 360, 640));
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
    long sum = 0;
    for (int x = 20; x < 340; ++x)
        sum += static_cast<const uint8_t*>(rgba->pixels)[320 * rgba->pitch + x * 4];
    EXPECT_NEAR(double(sum) / 320, 85, 30) << "a third of the area is lit";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(back);
    std::filesystem::remove(path);
}
