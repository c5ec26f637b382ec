/*
 * Handle translates each SDL event into calls on the event system, Input or the World, while
 * Update polls the accelerometer outside the event stream. Mouse and touch points go through
 * WindowToCanvas, which asks for the window's size each time, so a resize needs no extra handling.
 * SDL's finger ids are mapped to small slots that serve as pointer ids from touch down to touch
 * up. Pausing cancels the held pointers, so no press stays stuck while the program is away.
 */
#include "platform/input/SdlInput.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/input/PointerMapping.h"

namespace engine::input {

SdlInput::~SdlInput() { Close(); }

void SdlInput::OpenSensors() {
    if (accel_) return;
    // The flag is set only when the subsystem is started here, so Close does not quit one that was
    // already running.
    if (!SDL_WasInit(SDL_INIT_SENSOR)) {
        if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
        sensorSubsystem_ = true;
    }
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        accel_ = SDL_SensorOpen(i);
        // A sensor that fails to open is passed over and the next accelerometer is tried.
        if (accel_) {
            Log::Info("Accelerometer: {}", SDL_SensorGetName(accel_) ? SDL_SensorGetName(accel_) : "?");
            Input::SetHasAccelerometer(true);
            return;
        }
    }
}

void SdlInput::Close() {
    // The sensor is closed before its subsystem quits. Both members are reset, so a second call,
    // such as the one from the destructor, does no harm.
    if (accel_) SDL_SensorClose(accel_);
    accel_ = nullptr;
    if (sensorSubsystem_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
    sensorSubsystem_ = false;
    Input::SetHasAccelerometer(false);
}

void SdlInput::Update() {
    if (!accel_) return;
    SDL_SensorUpdate();
    float v[3] = {0, 0, 0};
    // SDL reports metres per second squared, and dividing by standard gravity gives g. A failed
    // read leaves the last reading in place.
    if (SDL_SensorGetData(accel_, v, 3) == 0)
        Input::SetDeviceAcceleration(Vec3{v[0], v[1], v[2]} / float(SDL_STANDARD_GRAVITY));
}

Vec2 SdlInput::WindowToCanvas(Vec2 p) const {
    // Without a window there is no size to scale by, so the point is returned unchanged.
    if (!window_) return p;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    // The namespace is spelled out because the member function of the same name hides the free
    // one.
    return input::WindowToCanvas(p, {float(ww), float(wh)}, {float(pw), float(ph)});
}

Vec2 SdlInput::CanvasToWindow(Vec2 p) const {
    if (!window_) return p;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    return input::CanvasToWindow(p, {float(ww), float(wh)}, {float(pw), float(ph)});
}

// Returns the slot of a known finger or, when create is set, claims the lowest free one. If
// fingers hold slots 0 and 1 and the first lifts, the next touch gets 0 while the other keeps 1.
// The result is -1 for an unknown finger without create, or when all ten slots are taken.
int SdlInput::FingerSlot(SDL_FingerID id, bool create) {
    for (int i = 0; i < 10; ++i)
        if (fingerUsed_[i] && fingers_[i] == id) return i;
    if (!create) return -1;
    for (int i = 0; i < 10; ++i)
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = id;
            return i;
        }
    return -1;
}

void SdlInput::CancelPointers() {
    EventSystem* es = EventSystem::Instance;
    for (int i = 0; i < 10; ++i) {
        // Slots are freed even when there is no event system. Later motion from a finger still on
        // the glass then finds no slot and is ignored until it touches down again.
        if (fingerUsed_[i] && es) es->PointerCancel(i);
        fingerUsed_[i] = false;
    }
    if (es) es->PointerCancel(PointerEventData::kMouse);
}

void SdlInput::SetPaused(World& world, bool paused) {
    // Going to the background and being minimised can both be reported for one pause, and only a
    // real change may reach the world.
    if (paused == paused_) return;
    paused_ = paused;
    // Handlers get their up and exit events before the world is paused.
    if (paused) CancelPointers();
    world.Pause(paused);
}

bool SdlInput::Handle(const SDL_Event& e, World& world) {
    EventSystem* es = EventSystem::Instance;
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(world, true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(world, false);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(world, true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) SetPaused(world, false);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !es) break;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            es->PointerDown(PointerEventData::kMouse, WindowToCanvas({float(e.button.x), float(e.button.y)}));
        else
            es->PointerUp(PointerEventData::kMouse, WindowToCanvas({float(e.button.x), float(e.button.y)}));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !es) break;
        es->PointerMove(PointerEventData::kMouse, WindowToCanvas({float(e.motion.x), float(e.motion.y)}));
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID || !es) break;
        {
            int mx = 0, my = 0;
            // The pointer position is taken from SDL's mouse state, in window points like the
            // button events.
            SDL_GetMouseState(&mx, &my);
            // A flipped wheel reports reversed values, so the sign is turned back to give one
            // direction on every system.
            float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            es->Scroll(WindowToCanvas({float(mx), float(my)}), {e.wheel.preciseX * dir, e.wheel.preciseY * dir});
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || !es) break;
        // Only a touch down may claim a slot. Motion or release of a finger without one is
        // dropped.
        int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0) break;
        Vec2 p = {e.tfinger.x, e.tfinger.y};
        // SDL gives finger positions as fractions of the window, so they become window points
        // first: 0.5 across a window 800 wide is 400.
        if (window_) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            p = WindowToCanvas({p.x * float(ww), p.y * float(wh)});
        }
        if (e.type == SDL_FINGERDOWN) {
            es->PointerDown(slot, p);
        } else if (e.type == SDL_FINGERMOTION) {
            es->PointerMove(slot, p);
        } else {
            es->PointerUp(slot, p);
            // Freed after PointerUp, which still needs the slot as its pointer id.
            fingerUsed_[slot] = false;
        }
        break;
    }
    case SDL_TEXTINPUT:
        if (es) es->SubmitText(e.text.text);
        break;
    case SDL_KEYDOWN: {
        SDL_Scancode sc = e.key.keysym.scancode;
        SDL_Keycode key = e.key.keysym.sym;
        bool typing = es && es->HasTextFocus();
        // Tested before the typing branches, so Escape and the back key work while a text field
        // has focus. Repeats are skipped, so holding the key raises one back event.
        if (sc == SDL_SCANCODE_AC_BACK || key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
            if (!e.key.repeat) Input::RaiseBack();
        } else if (typing && key == SDLK_BACKSPACE) {
            // Repeats are let through here, so holding Backspace keeps deleting.
            es->SubmitKey(TextKey::Backspace);
        } else if (typing && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
            es->SubmitKey(TextKey::Enter);
        } else if (!typing && key == SDLK_s && !e.key.repeat && (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0) {
            // Reached only without text focus and without Ctrl, Alt or the GUI key, so typing an s
            // or using a shortcut does not cause a shake.
            Input::InjectShake();
        }
        break;
    }
    default:
        break;
    }
    return true;
}

} // namespace engine::input
