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
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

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
