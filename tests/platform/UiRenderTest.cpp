// Pixels of a test screen drawn through the scene renderer, and the text cache seen through a Text.
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/testing/Harness.h"
#include "platform/testing/HarnessPresentation.h"
#include "platform/ui/Camera2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/SceneRenderer.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

struct RenderFixture : ::testing::Test {
    harness::Harness h;
    GameObject* root = nullptr;
    void SetUp() override {
        harness::AttachPresentation(h);
        GameObject::Create("Camera")->AddComponent<Camera2D>()->backgroundColor = Color::Black();
        root = &CreateCanvas("Canvas")->gameObject();
    }
    render::Renderer& R() { return *harness::PresentationRenderer(); }
};

bool Near(render::Pixel p, int r, int g, int b, int tolerance = 3) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

TEST_F(RenderFixture, GoldenPixelsOfATestScreen) {
    // A red image 200 x 100 at the centre: canvas pixels x 440..640, y 910..1010 (y down).
    CreatePanel("Red", root, {1, 0, 0, 1}, {200, 100});
    // A white square under a half-transparent group.
    Image* faded = CreatePanel("Faded", root, Color::White(), {200, 200}, {0, -500});
    RectTransform::Of(faded->gameObject())->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    // A bar filled from the left, mirrored: on screen it fills from the right.
    Image* bar = CreatePanel("Bar", root, {0, 1, 0, 1}, {200, 100}, {-300, 500});
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.5f);
    bar->transform().SetLocalScale({-1, 1, 1});
    // A blue bar turned a quarter: 40 wide and 200 tall on screen.
    Image* turned = CreatePanel("Turned", root, {0, 0, 1, 1}, {200, 40}, {300, 500});
    turned->transform().SetLocalEulerAngles({0, 0, 90});
    // A yellow square clipped to a 100 x 100 mask.
    RectTransform* mask = CreateRect("Mask", root, {100, 100}, {300, -300});
    mask->gameObject().AddComponent<RectMask2D>();
    CreatePanel("Big", &mask->gameObject(), {1, 1, 0, 1}, {300, 300});
    // Nothing of a hidden image.
    CreatePanel("Hidden", root, {1, 0, 1, 1}, {200, 200}, {-300, -300})->gameObject().SetActive(false);

    ASSERT_TRUE(harness::RenderPresentationFrame());
    struct Probe {
        const char* what;
        int x, y, r, g, b;
    } probes[] = {
        {"red centre", 540, 960, 255, 0, 0},
        {"left of red", 430, 960, 0, 0, 0},
        {"red's corner", 442, 912, 255, 0, 0},
        {"half alpha", 540, 1460, 128, 128, 128},
        {"mirrored bar, empty", 190, 460, 0, 0, 0},
        {"mirrored bar, filled", 290, 460, 0, 255, 0},
        {"turned, above", 840, 380, 0, 0, 255},
        {"turned, right", 920, 460, 0, 0, 0},
        {"mask inside", 880, 1250, 255, 255, 0},
        {"mask outside", 940, 1260, 0, 0, 0},
        {"hidden", 240, 1260, 0, 0, 0},
    };
    for (const Probe& p : probes) {
        render::Pixel px = R().ReadPixel(p.x, p.y);
        EXPECT_TRUE(Near(px, p.r, p.g, p.b))
            << p.what << ": " << int(px.r) << "," << int(px.g) << "," << int(px.b);
    }
}

TEST_F(RenderFixture, RadialFillRevealsClockwiseFromTwelveAtEveryAmount) {
    // A flat square and the turn timer's ring picture, both 400 x 400 at the centre of the canvas; the
    // probes go round at 150 units (inside the square) and along the middle of the ring's white band.
    Image* flat = CreatePanel("Flat", root, {0, 1, 0, 1}, {400, 400});
    Image* ring = CreateImage("Ring", root, "art/timer_ring.svg", {400, 400});
    ring->SetColor({0, 1, 0, 1});
    struct Subject {
        Image* image;
        float radius;
    } subjects[] = {{flat, 150}, {ring, 60.0f / 140.0f * 400.0f}};
    for (const Subject& subject : subjects) {
        flat->gameObject().SetActive(subject.image == flat);
        ring->gameObject().SetActive(subject.image == ring);
        Image* timer = subject.image;
        timer->type = Image::Type::Filled;
        timer->fillMethod = Image::FillMethod::Radial360;
        for (bool clockwise : {true, false}) {
            timer->fillClockwise = clockwise;
            for (float amount : {0.1f, 0.3f, 0.6f, 0.85f, 0.9f, 0.97f, 1.0f}) {
                timer->SetFillAmount(amount);
                ASSERT_TRUE(harness::RenderPresentationFrame());
                for (int deg = 5; deg < 360; deg += 10) {
                    float sweep = amount * 360;
                    if (std::abs(deg - sweep) < 4) continue; // on the edge
                    // The probe's angle on screen, clockwise from 12 o'clock.
                    float a = (clockwise ? float(deg) : 360.0f - float(deg)) * kDeg2Rad;
                    int x = 540 + int(std::lround(subject.radius * std::sin(a)));
                    int y = 960 - int(std::lround(subject.radius * std::cos(a)));
                    bool shown = float(deg) < sweep;
                    render::Pixel px = R().ReadPixel(x, y);
                    EXPECT_TRUE(Near(px, 0, shown ? 255 : 0, 0, 8))
                        << (timer == flat ? "flat" : "picture")
                        << (clockwise ? ", clockwise" : ", anticlockwise") << ", amount " << amount << ", "
                        << deg << " degrees: " << int(px.r) << "," << int(px.g) << "," << int(px.b);
                }
            }
        }
    }
}

TEST_F(RenderFixture, SortingOrderComesBeforeHierarchyOrderAndGroupAlphaMultipliesDownTheTree) {
    // A canvas earlier in the hierarchy with a higher sortingOrder covers a later one.
    Canvas* top = CreateCanvas("Top", 3);
    top->transform().SetSiblingIndex(0);
    CreatePanel("Red", &top->gameObject(), {1, 0, 0, 1}, {200, 200}, {-300, 600});
    CreatePanel("Blue", root, {0, 0, 1, 1}, {200, 200}, {-300, 600});
    // Within a canvas the later sibling is on top.
    CreatePanel("Green", root, {0, 1, 0, 1}, {200, 200}, {0, 600});
    CreatePanel("Yellow", root, {1, 1, 0, 1}, {200, 200}, {50, 600});
    // World sprites: sortingOrder first (left pair), then hierarchy order (right pair).
    auto pawn = [](const char* name, const char* art, float x, int order) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition({x, -5, 0});
        auto* s = g->AddComponent<SpriteRenderer>();
        s->SetSprite(art);
        s->size = {2, 2.6f};
        s->sortingOrder = order;
    };
    pawn("BlueHigh", "art/pawn_blue.svg", -3, 2);
    pawn("RedLow", "art/pawn_red.svg", -3, 0);
    pawn("BlueFirst", "art/pawn_blue.svg", 0, 1);
    pawn("RedSecond", "art/pawn_red.svg", 0, 1);
    // Groups: half of a half, a group that ignores the one above, and a plain child of the outer one.
    RectTransform* outer = CreateRect("Outer", root, {0, 0});
    outer->SetStretch();
    outer->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform* inner = CreateRect("Inner", &outer->gameObject(), {0, 0});
    inner->SetStretch();
    inner->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    CreatePanel("Quarter", &inner->gameObject(), Color::White(), {100, 100}, {300, -200});
    RectTransform* own = CreateRect("Own", &outer->gameObject(), {0, 0});
    own->SetStretch();
    own->gameObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    CreatePanel("Whole", &own->gameObject(), Color::White(), {100, 100}, {300, -500});
    CreatePanel("Half", &outer->gameObject(), Color::White(), {100, 100}, {300, 100});

    ASSERT_TRUE(harness::RenderPresentationFrame());
    struct Probe {
        const char* what;
        int x, y, r, g, b;
    } probes[] = {
        {"higher canvas on top", 240, 360, 255, 0, 0}, {"later sibling on top", 615, 360, 255, 255, 0},
        {"earlier sibling", 465, 360, 0, 255, 0},      {"quarter alpha", 840, 1160, 64, 64, 64},
        {"own group", 840, 1460, 255, 255, 255},       {"half alpha", 840, 860, 128, 128, 128},
    };
    for (const Probe& p : probes) {
        render::Pixel px = R().ReadPixel(p.x, p.y);
        EXPECT_TRUE(Near(px, p.r, p.g, p.b))
            << p.what << ": " << int(px.r) << "," << int(px.g) << "," << int(px.b);
    }
    // The pawns' bases, left of their colour-blind marks.
    render::Pixel left = R().ReadPixel(200, 1550), right = R().ReadPixel(500, 1550);
    EXPECT_GT(left.b, left.r + 60) << "the blue pawn's higher order puts it on top: " << int(left.r) << ","
                                   << int(left.g) << "," << int(left.b);
    EXPECT_GT(right.r, right.b + 60) << "the later of two equal pawns is on top: " << int(right.r) << ","
                                     << int(right.g) << "," << int(right.b);
}

TEST_F(RenderFixture, APictureKeepsItsProportionsWhenAskedAndTakesItsOwnSize) {
    // The popup panel is 900 x 1100; in a 600 x 300 box it is 245 wide when it keeps its proportions.
    Image* panel = CreateImage("Panel", root, "art/popup_panel.svg", {600, 300});
    EXPECT_EQ(panel->NativeSize(), (Vec2{900, 1100}));
    for (bool keep : {false, true}) {
        panel->preserveAspect = keep;
        ASSERT_TRUE(harness::RenderPresentationFrame());
        render::Pixel side = R().ReadPixel(540 + 200, 960), middle = R().ReadPixel(540, 960);
        EXPECT_GT(middle.r, 200) << "the panel's light inside";
        EXPECT_EQ(side.r > 200, !keep) << (keep ? "kept" : "stretched") << ": " << int(side.r);
    }
    panel->SetNativeSize();
    EXPECT_EQ(panel->rectTransform().size(), (Vec2{900, 1100}));
}

TEST_F(RenderFixture, ATextSitsWhereItsAlignmentSaysAndWrapsToItsWidth) {
    // An 800 x 300 box at the centre: render pixels 140..940 x 810..1110.
    Text* t = CreateText("Label", root, "MMMM", 60, Color::White(), {800, 300});
    // The box around the lit pixels, in render pixels.
    auto ink = [&] {
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(harness::RenderPresentationFrame());
        EXPECT_TRUE(R().ReadCanvas(rgba));
        int x0 = 1080, y0 = 1920, x1 = -1, y1 = -1;
        for (int y = 0; y < 1920; ++y)
            for (int x = 0; x < 1080; ++x)
                if (rgba[(size_t(y) * 1080 + size_t(x)) * 4] > 128) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        return std::array<int, 4>{x0, y0, x1, y1};
    };
    t->SetAlignment(TextAnchor::UpperLeft);
    auto a = ink();
    EXPECT_LT(a[0], 150);
    EXPECT_LT(a[1], 830);
    EXPECT_LT(a[2], 540) << "four letters do not reach the middle";
    t->SetAlignment(TextAnchor::LowerRight);
    a = ink();
    EXPECT_GT(a[0], 540);
    EXPECT_GT(a[2], 925);
    EXPECT_GT(a[3], 1085);
    t->SetAlignment(TextAnchor::MiddleCenter);
    a = ink();
    EXPECT_NEAR((a[0] + a[2]) / 2.0, 540, 4);
    EXPECT_NEAR((a[1] + a[3]) / 2.0, 960, 8);

    // Wrapped to a 300 wide box: several lines, none wider than the box.
    t->SetText("Roll a six to bring a pawn out of the house");
    t->SetWrap(true);
    RectTransform::Of(t->gameObject())->SetSizeDelta({300, 600});
    float lines = t->PreferredSize(1, 300) / t->Measure(0).y;
    EXPECT_GE(lines, 3);
    a = ink();
    EXPECT_GE(a[0], 390);
    EXPECT_LE(a[2], 690);
    EXPECT_GT(a[3] - a[1], 2.5 * 60);
}

TEST_F(RenderFixture, ATextRebuildsOnlyWhenItsStringOrShapeChanges) {
    Text* t = CreateText("Label", root, "Hello", 48, Color::White(), {400, 80});
    ASSERT_TRUE(harness::RenderPresentationFrame());
    int builds = R().Texts().BuildCount();
    ASSERT_GE(builds, 1);

    harness::RenderPresentationFrame();
    t->SetColor({1, 0.5f, 0, 1});
    tween::Fade(*t, 0.2f, 0.3f);
    for (int i = 0; i < 30; ++i) {
        h.Step();
        harness::RenderPresentationFrame();
    }
    EXPECT_NEAR(t->color().a, 0.2f, 1e-4f);
    EXPECT_EQ(R().Texts().BuildCount(), builds) << "redraws, a colour change and a fade reuse the texture";

    t->SetText("World");
    harness::RenderPresentationFrame();
    EXPECT_EQ(R().Texts().BuildCount(), builds + 1);
    t->SetText("Hello");
    t->SetBold(true);
    harness::RenderPresentationFrame();
    EXPECT_EQ(R().Texts().BuildCount(), builds + 2) << "bold is another texture";
    t->SetBold(false);
    harness::RenderPresentationFrame();
    EXPECT_EQ(R().Texts().BuildCount(), builds + 2) << "the first one is still cached";
}

} // namespace

// The fingerprint that lets a still screen skip presenting: the same while nothing changes, and
// different for any change that shows, including a field written directly and a change in a child.
TEST_F(RenderFixture, FrameSignatureChangesExactlyWhenThePictureDoes) {
    ui::SceneRenderer scene(R());
    Image* panel = CreatePanel("Panel", root, {1, 0, 0, 1}, {200, 100});
    Text* label = CreateText("Label", &panel->gameObject(), "12", 40, Color::White(), {200, 100});
    CanvasGroup* group = panel->gameObject().AddComponent<CanvasGroup>();
    h.Step();
    const uint64_t still = scene.Signature();
    h.Step(3);
    EXPECT_EQ(scene.Signature(), still);

    struct Change {
        const char* what;
        std::function<void()> apply, undo;
    } changes[] = {
        {"a colour",
         [&] {
             panel->SetColor({0, 1, 0, 1});
         },
         [&] {
             panel->SetColor({1, 0, 0, 1});
         }},
        {"a text", [&] { label->SetText("11"); }, [&] { label->SetText("12"); }},
        {"a group's alpha field", [&] { group->alpha = 0.5f; }, [&] { group->alpha = 1; }},
        {"an outline field", [&] { panel->outlineWidth = 4; }, [&] { panel->outlineWidth = 0; }},
        {"a position",
         [&] {
             panel->transform().SetLocalPosition({10, 0, 0});
         },
         [&] {
             panel->transform().SetLocalPosition({0, 0, 0});
         }},
        {"a hidden child", [&] { label->gameObject().SetActive(false); },
         [&] { label->gameObject().SetActive(true); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        h.Step();
        EXPECT_NE(scene.Signature(), still);
        c.undo();
        h.Step();
        EXPECT_EQ(scene.Signature(), still);
    }
}

// Players' names in the world's scripts: each is set in a font that has it (no missing-glyph boxes),
// Arabic joined and right to left, emoji in colour.
TEST_F(RenderFixture, NamesInOtherScriptsAreSetInFontsThatHaveThem) {
    GameObject::Create("Backdrop")->AddComponent<Camera2D>()->backgroundColor = Color::Hex(0x2b2770);
    const char* names[] = {"राज علي 李 😀",     "Rāj", "রাজ", "علی رضا", "محمد عثمان", "李小龙",
                           "😀🎲👍🏽", "Ava"};
    float y = 700;
    for (const char* n : names) {
        Text* t = CreateText("Name", root, n, 64, Color::White(), {1000, 110}, {0, y});
        t->SetAlignment(TextAnchor::MiddleCenter);
        y -= 150;
    }
    h.Step();
    ASSERT_TRUE(harness::RenderPresentationFrame());
    // Every row has ink; the emoji row has the yellow of a colour face (white text tinted white).
    for (size_t row = 0; row < std::size(names); ++row) {
        SCOPED_TRACE(names[row]);
        const int cy = int(960 - (700 - 150 * float(row)));
        int ink = 0, yellow = 0;
        for (int y = cy - 40; y <= cy + 40; y += 2)
            for (int x = 140; x < 940; x += 2) {
                render::Pixel p = R().ReadPixel(x, y);
                ink += p.r > 200 && p.g > 200 && p.b > 200;
                yellow += p.r > 200 && p.g > 150 && p.b < 90;
            }
        EXPECT_GT(ink + yellow, 40);
        if (std::string(names[row]).rfind("\xF0\x9F\x98\x80", 0) == 0) {
            EXPECT_GT(yellow, 100);
        }
    }
    // For looking at: LUDO_KEEP_SHOTS=<folder> saves the screen as names.png there.
    if (const char* keep = std::getenv("LUDO_KEEP_SHOTS")) {
        EXPECT_TRUE(h.Screenshot(std::string(keep) + "/names.png"));
    }
}
