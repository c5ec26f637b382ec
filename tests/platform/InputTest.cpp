// The input layer's edges: window points through the letter-box onto widgets, SDL's keys and
// application events, and the desktop shake.
#include "platform/input/Input.h"
#include "CanvasFixture.h"
#include "platform/core/GameObject.h"
#include "platform/input/EventSystem.h"
#include "platform/input/PointerMapping.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Window.h"
#include "platform/testing/Harness.h"
#include "platform/testing/HarnessPresentation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// Adds nothing of its own: root, h and es() come from CanvasFixture.
struct InputFixture : CanvasFixture {};

TEST_F(InputFixture, WindowPointsLandOnTheRightWidgetInWideTallAndDenseWindows) {
    std::string clicked;
    struct Spot {
        const char* name;
        // Offsets from the canvas centre with y pointing up. On the 1080 x 1920 canvas {-390, 810}
        // is 540 - 390 = 150 from the left and 960 - 810 = 150 from the top.
        Vec2 at;
    } spots[] = {{"TopLeft", {-390, 810}}, {"BottomRight", {390, -810}}, {"Middle", {0, 0}}};
    for (const Spot& s : spots) {
        Button* b = CreateButton(s.name, root, {}, "", {300, 300}, s.at);
        b->onClick.AddListener([&clicked, name = std::string(s.name)] { clicked = name; });
    }
    struct Window {
        const char* what;
        Vec2 size, output;
        Vec2 point; // window point, worked out by hand from the letter-box
        const char* expect;
    } windows[] = {
        // 2000 x 1000: the canvas is 563 x 1000 at x 718; its top-left widget's centre (150, 150 in
        // canvas pixels) sits at 718 + 150 * 563 / 1080.
        {"wide", {2000, 1000}, {2000, 1000}, {718 + 150 * 563 / 1080.0f, 150 * 1000 / 1920.0f}, "TopLeft"},
        {"wide, in the bar", {2000, 1000}, {2000, 1000}, {300, 500}, ""},
        // 500 x 1500: the canvas is 500 x 889 at y 305; bottom-right widget centre (930, 1770).
        {"tall", {500, 1500}, {500, 1500}, {930 * 500 / 1080.0f, 305 + 1770 * 889 / 1920.0f}, "BottomRight"},
        {"tall, in the bar", {500, 1500}, {500, 1500}, {250, 100}, ""},
        // A dense screen: 540 x 960 points, 1080 x 1920 pixels.
        {"dense", {540, 960}, {1080, 1920}, {270, 480}, "Middle"},
    };
    for (const Window& w : windows) {
        // A point in the bar must click nothing, so the name left by the previous window has to go
        // first.
        clicked.clear();
        Vec2 c = input::WindowToCanvas(w.point, w.size, w.output);
        es().PointerDown(0, c);
        es().PointerUp(0, c);
        EXPECT_EQ(clicked, w.expect) << w.what << " -> canvas " << c.x << ", " << c.y;
        // The way back is checked for the points in the bars too, so neither conversion may clamp
        // to the canvas.
        Vec2 back = input::CanvasToWindow(c, w.size, w.output);
        EXPECT_NEAR(back.x, w.point.x, 0.01f) << w.what;
        EXPECT_NEAR(back.y, w.point.y, 0.01f) << w.what;
    }
}

// The defaults describe the left button of a real mouse. SDL marks a click it made from a touch by
// putting SDL_TOUCH_MOUSEID in which.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The default touch id stands for a real touch device. SDL_MOUSE_TOUCHID in its place marks a
// touch that SDL made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x; // fractions of the window
    e.tfinger.y = y;
    return e;
}

TEST_F(InputFixture, MouseAndFingersAreOnePointerStreamAndTouchCopiesAreIgnored) {
    // A machine without a display skips the test instead of failing it. A successful start here
    // must be paired with one SDL_QuitSubSystem on each way out.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    {
        // The enclosing block destroys the window before the video subsystem is shut down at the
        // end.
        render::Window window; // 540 x 960: half the canvas's size, no bars
        if (!window.Create({})) {
            // GTEST_SKIP returns from the test, so the shutdown at the bottom would not be
            // reached.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            GTEST_SKIP() << "no window available";
        }
        input::SdlInput sdl;
        sdl.SetWindow(window.Sdl());
        int left = 0, right = 0;
        // Left's centre is at canvas (270, 960), which is (135, 480) in this half-size window.
        // Right's centre is at canvas (810, 960), or (405, 480).
        CreateButton("Left", root, {}, "", {300, 300}, {-270, 0})->onClick.AddListener([&] { ++left; });
        CreateButton("Right", root, {}, "", {300, 300}, {270, 0})->onClick.AddListener([&] { ++right; });
        World& w = h.world();
        h.Step();

        // Mouse events carry window points and finger events carry fractions: 0.25 * 540 = 135 and
        // 0.5 * 960 = 480 name the same spot.
        sdl.Handle(MouseButton(true, 135, 480), w);
        sdl.Handle(MouseButton(false, 135, 480), w);
        EXPECT_EQ(left, 1) << "a mouse click";
        sdl.Handle(Finger(SDL_FINGERDOWN, 7, 0.75f, 0.5f), w);
        sdl.Handle(Finger(SDL_FINGERUP, 7, 0.75f, 0.5f), w);
        EXPECT_EQ(right, 1) << "a tap";
        // The copies SDL makes of each (a mouse click from a touch and a touch from the mouse).
        sdl.Handle(MouseButton(true, 135, 480, SDL_TOUCH_MOUSEID), w);
        sdl.Handle(MouseButton(false, 135, 480, SDL_TOUCH_MOUSEID), w);
        sdl.Handle(Finger(SDL_FINGERDOWN, 0, 0.25f, 0.5f, SDL_MOUSE_TOUCHID), w);
        sdl.Handle(Finger(SDL_FINGERUP, 0, 0.25f, 0.5f, SDL_MOUSE_TOUCHID), w);
        sdl.Handle(MouseButton(true, 135, 480, 0, SDL_BUTTON_RIGHT), w);
        sdl.Handle(MouseButton(false, 135, 480, 0, SDL_BUTTON_RIGHT), w);
        EXPECT_EQ(left, 1) << "copies and the right button are not clicks";

        // Two fingers at once, lifted in the other order.
        sdl.Handle(Finger(SDL_FINGERDOWN, 100, 0.25f, 0.5f), w);
        // Both presses are held at the same time under their own finger ids, so each lift has to
        // click the button that the same finger went down on.
        sdl.Handle(Finger(SDL_FINGERDOWN, 200, 0.75f, 0.5f), w);
        sdl.Handle(Finger(SDL_FINGERUP, 200, 0.75f, 0.5f), w);
        sdl.Handle(Finger(SDL_FINGERUP, 100, 0.25f, 0.5f), w);
        EXPECT_EQ(left, 2);
        EXPECT_EQ(right, 2);

        // A finger that slides off before lifting, and one held while the game goes to the background.
        Button* l = h.Find("Canvas/Left")->GetComponent<Button>();
        sdl.Handle(Finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f), w);
        EXPECT_TRUE(l->IsPressed());
        // 0.9 of the height is canvas y 1728, while the button only reaches from 810 to 1110.
        sdl.Handle(Finger(SDL_FINGERMOTION, 3, 0.25f, 0.9f), w);
        EXPECT_FALSE(l->IsPressed()) << "the pointer left it";
        sdl.Handle(Finger(SDL_FINGERUP, 3, 0.25f, 0.9f), w);
        sdl.Handle(Finger(SDL_FINGERDOWN, 4, 0.25f, 0.5f), w);
        SDL_Event bg{};
        bg.type = SDL_APP_WILLENTERBACKGROUND;
        sdl.Handle(bg, w);
        EXPECT_FALSE(l->IsPressed()) << "the press is cancelled";
        SDL_Event fg{};
        fg.type = SDL_APP_DIDENTERFOREGROUND;
        sdl.Handle(fg, w);
        // The finger really lifts only after the return to the foreground. Its press is already
        // cancelled, so this must not count as a click and left stays at 2.
        sdl.Handle(Finger(SDL_FINGERUP, 4, 0.25f, 0.5f), w);
        EXPECT_EQ(left, 2);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Writes down each frame that sees a shake and each pause or resume. It relies on x and y of the
// acceleration being exactly zero at rest, since any other value is logged.
struct InputJournal : Component {
    std::vector<std::string>* log;
    explicit InputJournal(std::vector<std::string>* l) : log(l) {}
    void Update() override {
        Vec3 a = input::Input::acceleration();
        if (a.x != 0 || a.y != 0) log->push_back("shake@" + std::to_string(Time::frameCount()));
    }
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
};

// Builds a key press only. No release follows it in these tests, so the handler has to act on the
// press alone.
SDL_Event Key(SDL_Keycode key, SDL_Scancode code = SDL_SCANCODE_UNKNOWN) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = code;
    return e;
}

TEST_F(InputFixture, SdlKeysAndApplicationEventsReachTheGame) {
    std::vector<std::string> log;
    GameObject::Create("Journal")->AddComponent<InputJournal>(&log);
    int backs = 0;
    Subscription sub = input::Input::OnBack.Subscribe([&] { ++backs; });
    input::SdlInput sdl;
    h.Step();

    // The result of Handle tells the caller whether to carry on: true for these keys, false for
    // SDL_QUIT at the end of the test.
    EXPECT_TRUE(sdl.Handle(Key(SDLK_ESCAPE), h.world()));
    EXPECT_TRUE(sdl.Handle(Key(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK), h.world()));
    // The harness's own way of pressing back must raise the same event as the two keys, which
    // makes three.
    EXPECT_TRUE(h.PressBack());
    EXPECT_EQ(backs, 3);

    // S shakes for exactly one frame: the next one.
    sdl.Handle(Key(SDLK_s), h.world());
    // Read before stepping, because Step moves the frame count on. Three frames are run so that a
    // shake lasting longer than one would add entries to the log.
    int64_t next = Time::frameCount() + 1;
    h.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"shake@" + std::to_string(next)}));

    log.clear();
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    sdl.Handle(bg, h.world());
    sdl.Handle(bg, h.world()); // told twice, paused once
    SDL_Event fg{};
    fg.type = SDL_APP_DIDENTERFOREGROUND;
    sdl.Handle(fg, h.world());
    // No frame is stepped between the events and this check, so the hooks have to run inside
    // Handle.
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(sdl.Handle(quit, h.world()));
}

TEST_F(InputFixture, WhileTypingSIsALetterNotAShake) {
    std::vector<std::string> log;
    GameObject::Create("Journal")->AddComponent<InputJournal>(&log);
    auto* field = CreateTextField("Name", root, "", {600, 110});
    // The tap gives the field the focus. Without it the S key below would be a shake, so the test
    // stops here if the tap fails.
    ASSERT_TRUE(h.Tap(field->gameObject()));
    input::SdlInput sdl;
    // SDL reports a typed letter twice, as a key press and as text. Only the text may add the
    // letter, and the press may not shake.
    sdl.Handle(Key(SDLK_s), h.world());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds the text in a fixed array, and snprintf keeps it within bounds and
    // terminated.
    std::snprintf(text.text.text, sizeof text.text.text, "s");
    sdl.Handle(text, h.world());
    sdl.Handle(Key(SDLK_BACKSPACE), h.world());
    sdl.Handle(text, h.world());
    sdl.Handle(Key(SDLK_RETURN), h.world());
    // A shake shows up on the frame after its key, so frames must run before the empty log proves
    // anything.
    h.Step(2);
    EXPECT_TRUE(log.empty());
    // Typed, erased and typed again leaves one letter. A key press that also inserted its letter
    // would leave more.
    EXPECT_EQ(field->text(), "s");
    EXPECT_FALSE(field->isFocused());
}

} // namespace
