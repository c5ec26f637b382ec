// Every phone shape: the canvas each window gets, pointers mapped into it, screens following its edges
// and the safe area, and drawing at the window's own pixels (small text keeps its strokes).
#include "platform/core/GameObject.h"
#include "platform/input/PointerMapping.h"
#include "platform/render/Renderer.h"
#include "platform/render/Viewport.h"
#include "platform/testing/Harness.h"
#include "platform/testing/HarnessPresentation.h"
#include "platform/ui/Camera2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using namespace engine;
using render::CanvasHeightFor;
using render::CentredToPixels;
using render::ComputeLetterbox;
using render::Letterbox;
using render::Pixel;
using render::Renderer;

namespace {

std::string Scratch(const std::string& name) {
    return (std::filesystem::path(::testing::TempDir()) / (std::to_string(getpid()) + "-" + name)).string();
}

} // namespace

TEST(ScreenShapeTest, EveryWindowGetsACanvasOfItsShape) {
    struct Case {
        const char* name;
        int w, h;
        int canvasHeight;
        float scale;
        Rect area; // the picture in the window; the rest are bars
    } cases[] = {
        {"small 9:16 phone", 360, 640, 1920, 1.0f / 3, {0, 0, 360, 640}},
        {"9:16", 1080, 1920, 1920, 1, {0, 0, 1080, 1920}},
        {"19.5:9: taller, no bars", 1080, 2340, 2340, 1, {0, 0, 1080, 2340}},
        {"20:9 at a higher density", 1440, 3200, 2400, 4.0f / 3, {0, 0, 1440, 3200}},
        {"21:9, the tallest canvas", 1080, 2520, 2520, 1, {0, 0, 1080, 2520}},
        {"taller than 21:9: bars above and below", 1000, 2500, 2520, 1000.0f / 1080, {0, 83, 1000, 2333}},
        {"4:3 tablet: bars beside", 1536, 2048, 1920, 2048.0f / 1920, {192, 0, 1152, 2048}},
        {"landscape desktop", 1920, 1080, 1920, 1080.0f / 1920, {656, 0, 608, 1080}},
        {"minimised", 0, 0, 1920, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CanvasHeightFor(c.w, c.h), c.canvasHeight);
        Letterbox box = ComputeLetterbox(c.w, c.h);
        EXPECT_EQ(box.canvasWidth, render::kCanvasWidth);
        EXPECT_EQ(box.canvasHeight, c.canvasHeight);
        EXPECT_NEAR(box.scale, c.scale, 1e-4f);
        EXPECT_EQ(box.area, c.area);
    }
}

TEST(ScreenShapeTest, PointersLandOnTheCanvasOfTheWindowsShape) {
    struct Case {
        const char* name;
        Vec2 window, output; // screen points and drawable pixels
        Vec2 point;          // a window point
        Vec2 canvas;         // where it lands in canvas units (y up, origin at the centre)
    } cases[] = {
        {"9:16 centre", {360, 640}, {360, 640}, {180, 320}, {0, 0}},
        {"9:16 top-left", {360, 640}, {360, 640}, {0, 0}, {-540, 960}},
        {"19.5:9 top-left: the top edge is higher", {1080, 2340}, {1080, 2340}, {0, 0}, {-540, 1170}},
        {"19.5:9 bottom-right", {1080, 2340}, {1080, 2340}, {1080, 2340}, {540, -1170}},
        {"20:9 on a dense screen", {720, 1600}, {1440, 3200}, {360, 0}, {0, 1200}},
        {"4:3 tablet, left edge of the picture", {1536, 2048}, {1536, 2048}, {192, 1024}, {-540, 0}},
        {"4:3 tablet, in the bar", {1536, 2048}, {1536, 2048}, {96, 1024}, {-540 - 96 * 1080 / 1152.0f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec2 got = input::WindowToCanvas(c.point, c.window, c.output);
        EXPECT_NEAR(got.x, c.canvas.x, 0.01f);
        EXPECT_NEAR(got.y, c.canvas.y, 0.01f);
        Vec2 back = input::CanvasToWindow(got, c.window, c.output);
        EXPECT_NEAR(back.x, c.point.x, 0.01f);
        EXPECT_NEAR(back.y, c.point.y, 0.01f);
    }
}

TEST(ScreenShapeTest, SafeAreaInsetsParseAndDefault) {
    using ui::SafeArea;
    using ui::SafeAreaInsets;
    struct Case {
        const char* text;
        bool ok;
        SafeAreaInsets insets;
    } cases[] = {
        {"96,48", true, {96, 48}}, {"0,0", true, {0, 0}}, {"600,600", true, {600, 600}},
        {"96", false, {}},         {"-1,0", false, {}},   {"96,48,1", false, {}},
        {"", false, {}},           {"601,0", false, {}},  {"a,b", false, {}},
        {"1e3,0", false, {}},      {" 96,48", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto got = SafeArea::Parse(c.text);
        ASSERT_EQ(got.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(*got, c.insets);
        }
    }
    EXPECT_EQ(SafeArea::DefaultFor(1920), (SafeAreaInsets{}));
    EXPECT_EQ(SafeArea::DefaultFor(2340), SafeArea::kTypicalPhone);
    // Insets larger than the screen leave an empty strip, never a negative rectangle.
    SafeArea::SetInsets(SafeAreaInsets{600, 600});
    Rect inside = SafeArea::Inside({-540, -500, 1080, 1000});
    EXPECT_GE(inside.h, 0.0f);
    SafeArea::SetInsets(std::nullopt);
}

namespace {

struct ShapeFixture : ::testing::Test {
    harness::Harness h;
    GameObject* root = nullptr;
    void SetUp() override {
        harness::AttachPresentation(h);
        GameObject::Create("Camera")->AddComponent<ui::Camera2D>()->backgroundColor = Color::Black();
        root = &ui::CreateCanvas("Canvas")->gameObject();
    }
    void TearDown() override { ui::SafeArea::SetInsets(std::nullopt); }
    Renderer& R() { return *harness::PresentationRenderer(); }
    // The window the headless renderer draws for; drawn once so the canvas takes its shape.
    void Window(int w, int h) {
        R().SetHeadlessOutputSize(w, h);
        ASSERT_TRUE(harness::RenderPresentationFrame());
    }
    static Vec2 Centre(ui::Image* image) { return image->rectTransform().CanvasCenter(); }
};

} // namespace

TEST_F(ShapeFixture, ScreensFollowTheEdgesAndKeepOutOfTheSafeArea) {
    // A header anchored to the top, a bar stretched along the bottom, a centred board and a backdrop.
    ui::Image* backdrop = ui::CreatePanel("Backdrop", root, Color::White(), {1080, 1920});
    backdrop->rectTransform().SetStretch();
    ui::Image* header = ui::CreatePanel("Header", root, Color::White(), {1040, 160});
    header->rectTransform().Place({0.5f, 1}, {0.5f, 1}, {0, -36}, {1040, 160});
    ui::Image* bar = ui::CreatePanel("Bar", root, Color::White(), {1080, 180});
    bar->rectTransform().Place({0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, 180});
    bar->rectTransform().SetAnchors({0, 0}, {1, 0});
    ui::Image* board = ui::CreatePanel("Board", root, Color::White(), {1040, 1040});
    // Nested below a widget, a top-anchored widget follows its parent, not the screen.
    ui::Image* card = ui::CreatePanel("Card", root, Color::White(), {600, 600});
    ui::Image* tag = ui::CreatePanel("Tag", &card->gameObject(), Color::White(), {100, 50});
    tag->rectTransform().Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {100, 50});

    struct Case {
        const char* name;
        int w, h;
        std::optional<ui::SafeAreaInsets> insets; // none: the default for the shape
        float halfHeight, top, bottom;
    } cases[] = {
        {"9:16: the design layout, no insets", 1080, 1920, std::nullopt, 960, 0, 0},
        {"19.5:9: taller, a typical phone's insets", 1080, 2340, std::nullopt, 1170, 96, 48},
        {"20:9, insets given", 1440, 3200, ui::SafeAreaInsets{120, 30}, 1200, 120, 30},
        {"4:3 tablet: the design layout", 1536, 2048, std::nullopt, 960, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::SafeArea::SetInsets(c.insets);
        Window(c.w, c.h);
        EXPECT_EQ(ui::CanvasHeight(), c.halfHeight * 2);
        EXPECT_NEAR(Centre(header).y, c.halfHeight - c.top - 36 - 80, 0.01f);
        EXPECT_NEAR(Centre(bar).y, -c.halfHeight + c.bottom + 90, 0.01f);
        EXPECT_NEAR(Centre(board).y, 0, 0.01f);
        EXPECT_NEAR(Centre(tag).y, 300 - 25, 0.01f);
        EXPECT_NEAR(backdrop->rectTransform().size().y, c.halfHeight * 2, 0.01f);
        // Drawn where it is laid out.
        Vec2 pixel = CentredToPixels(Centre(header));
        EXPECT_EQ(R().ReadPixel(int(pixel.x), int(pixel.y)), (Pixel{255, 255, 255, 255}));
    }
}

TEST_F(ShapeFixture, ScreenshotsAreTheWindowsPixelsOrTheCanvas) {
    // Red, with a green left edge and a blue right edge.
    ui::CreatePanel("Red", root, {1, 0, 0, 1}, {1080, 1920})->rectTransform().SetStretch();
    for (float side : {0.0f, 1.0f}) {
        ui::Image* edge =
            ui::CreatePanel("Edge", root, side == 0 ? Color(0, 1, 0, 1) : Color(0, 0, 1, 1), {20, 0});
        edge->rectTransform().SetAnchors({side, 0}, {side, 1});
        edge->rectTransform().SetPivot({side, 0.5f});
    }
    struct Case {
        int w, h;
        bool canvas;
        int shotW, shotH;
        int barX; // a column in the left bar, or -1
    } cases[] = {
        {360, 640, false, 360, 640, -1},    {1080, 2340, false, 1080, 2340, -1},
        {1080, 2340, true, 1080, 2340, -1}, {1440, 3200, false, 1440, 3200, -1},
        {1440, 3200, true, 1080, 2400, -1}, {1536, 2048, false, 1536, 2048, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.canvas ? " canvas" : ""));
        Window(c.w, c.h);
        const std::string path = Scratch("shape-shot.png");
        ASSERT_TRUE(c.canvas ? R().SaveScreenshot(path) : R().SaveScreenshot(path, c.w, c.h));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        EXPECT_EQ(shot->w, c.shotW);
        EXPECT_EQ(shot->h, c.shotH);
        auto at = [&](int x, int y) {
            const uint8_t* p = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
            return Pixel{p[0], p[1], p[2], 255};
        };
        // Red to the top and bottom of the picture (short of the smoothed edge pixel); the bars carry
        // on the picture's edges (green on the left, blue on the right).
        EXPECT_EQ(at(c.shotW / 2, 2), (Pixel{255, 0, 0, 255}));
        EXPECT_EQ(at(c.shotW / 2, c.shotH - 3), (Pixel{255, 0, 0, 255}));
        if (c.barX >= 0) {
            EXPECT_EQ(at(c.barX, c.shotH / 2), (Pixel{0, 255, 0, 255}));
            EXPECT_EQ(at(c.shotW - 1 - c.barX, c.shotH / 2), (Pixel{0, 0, 255, 255}));
        }
        SDL_FreeSurface(shot);
        std::filesystem::remove(path);
    }
}

TEST_F(ShapeFixture, SmallTextKeepsItsStrokesOnASmallWindow) {
    // An "i" at a small size on a 360 x 640 window (a third of the canvas): drawn at the window's
    // pixels its dot stays apart from its stem, as it does in the font at that size.
    ui::Text* text = ui::CreateText("I", root, "i", 33, Color::White(), {300, 200});
    text->SetAlignment(ui::TextAnchor::MiddleCenter);
    Window(360, 640);
    EXPECT_NEAR(R().PixelScale(), 1.0f / 3, 1e-4f);
    ASSERT_EQ(R().TargetWidth(), 360);
    ASSERT_EQ(R().TargetHeight(), 640);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(R().ReadCanvas(rgba));
    // The brightest pixel of every row around the centre, top to bottom.
    std::vector<int> rows;
    for (int y = 280; y < 360; ++y) {
        int best = 0;
        for (int x = 160; x < 200; ++x)
            best = std::max(best, int(rgba[(size_t(y) * 360 + size_t(x)) * 4]));
        rows.push_back(best);
    }
    // Ink, then a gap, then ink again: the dot and the stem, each a stroke of full strength (shrunk
    // from the canvas, the dot fades to under 70% and the stem to 75%, a blur of grey), with
    // background between them.
    int runs = 0, gapDarkest = 255;
    bool inInk = false;
    for (int v : rows) {
        if (v >= 220 && !inInk) {
            ++runs;
            inInk = true;
        } else if (v < 220 && inInk) {
            inInk = false;
        }
        if (runs == 1 && !inInk) gapDarkest = std::min(gapDarkest, v);
    }
    EXPECT_EQ(runs, 2) << "the dot and the stem, each at full strength";
    EXPECT_LT(gapDarkest, 40) << "the gap between them is background, not a blur";
}
