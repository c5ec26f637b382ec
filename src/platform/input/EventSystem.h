#pragma once
// Turns the pointer stream (the mouse and fingers alike) into widget and world events, keeps the
// selected object (the focused text field) and routes typed text to it. One per world, in the system
// scene; the front end and the test harness feed it.
//
// A press goes to the top-most object under the pointer: widgets first (top-most canvas, later
// children first), then world hit areas. Each event goes to the nearest object, from the one hit up
// through its parents, that has a component implementing the handler interface:
//   down        IPointerDownHandler (else the click handler takes the press)
//   up          IPointerUpHandler on the object that took the press
//   click       IPointerClickHandler when released over the object that took the press, with no drag
//   enter/exit  as the pointer moves over objects (a finger enters on down and leaves on up)
//   drag        IBeginDragHandler / IDragHandler / IEndDragHandler on the nearest drag handler, once
//               the pointer has moved dragThreshold canvas units while held; a press on a button
//               inside a scroll view then gets its up but no click
// Positions are canvas units (y up, origin at the centre).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/input/EventHandlers.h"
#include "platform/input/PointerEventData.h"

#include <functional>
#include <string_view>

namespace engine::input {

class EventSystem final : public Service<EventSystem> {
public:
    static constexpr int kMaxPointers = 11; // the mouse and ten fingers

    // The world's event system; made on an object "EventSystem" in the system scene when there is none.
    static EventSystem& Ensure();

    float dragThreshold = 20;

    void PointerDown(int pointerId, Vec2 position);
    void PointerMove(int pointerId, Vec2 position);
    void PointerUp(int pointerId, Vec2 position);
    // The pointer went away without a release (a cancelled touch): up and exit, no click.
    void PointerCancel(int pointerId);
    void Scroll(Vec2 position, Vec2 delta);

    // The top-most object under a point; worldHit tells whether it is a world object.
    GameObject* Raycast(Vec2 position, bool* worldHit = nullptr) const;
    bool IsPointerOverUi(Vec2 position) const;
    const PointerEventData* Pointer(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the current object (IDeselectHandler) and selects this one (ISelectHandler).
    void SetSelectedGameObject(GameObject* g);
    // Typed text for the selected object; '\n' is Enter and '\b' is Backspace. False when nothing
    // selected takes text.
    bool SubmitText(std::string_view utf8);
    bool SubmitKey(TextKey key);
    bool HasTextFocus() const;

    // Text fields switch the platform's text input (the soft keyboard) on and off through this; the
    // front end plugs SDL_StartTextInput / SDL_StopTextInput in. `area` is the field, canvas units.
    std::function<void(bool active, Rect area)> textInputHook;
    void SetTextInputActive(bool active, Rect area = {});
    bool TextInputActive() const { return textInputActive_; }

    // What the last press did: the object hit, and whether a handler that was willing took the down
    // or the click (a non-interactable button takes the tap but ignores it).
    struct PressReport {
        Ref<GameObject> hit;
        bool downTaken = false;
        bool clickTaken = false;
    };
    const PressReport& lastPress() const { return press_; }

protected:
    void OnDestroy() override;

private:
    PointerEventData& State(int pointerId);
    void UpdateHover(PointerEventData& p, GameObject* over);
    void Release(PointerEventData& p, bool click);

    PointerEventData pointers_[kMaxPointers];
    Ref<GameObject> selected_;
    bool textInputActive_ = false;
    PressReport press_;
};

} // namespace engine::input
