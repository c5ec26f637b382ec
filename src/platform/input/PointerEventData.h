#pragma once
// What a pointer (the mouse or one finger) is doing, handed to every pointer handler.
// Positions are canvas units (y up, origin at the canvas centre; see platform/ui/UiMath.h).
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine::input {

struct PointerEventData {
    static constexpr int kMouse = -1;

    int pointerId = kMouse;  // kMouse, or 0, 1, ... for fingers
    Vec2 position;           // where the pointer is now
    Vec2 delta;              // movement since the last event of this pointer
    Vec2 pressPosition;      // where it went down
    Vec3 worldPosition;      // `position` in world units (through the 2-D camera)
    Vec2 scrollDelta;        // mouse wheel, canvas units (positive: content moves up)
    bool pressed = false;    // held down
    bool dragging = false;   // a drag began (moved past the threshold while held)
    bool eligibleForClick = false;
    int clickCount = 0;
    double clickTime = 0;    // unscaled time of the last click
    // Set by a handler to tell later handlers of the same event that it was dealt with.
    bool used = false;

    Ref<GameObject> pointerCurrentRaycast; // the object under the pointer (top-most hit), if any
    Ref<GameObject> pointerEnter;          // the object the pointer is over (its enter handler)
    Ref<GameObject> pointerPress;          // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;       // the object hit when the pointer went down
    Ref<GameObject> pointerDrag;           // the object that takes the drag

    // True when the object under the pointer was a world object (a hit area), not a widget.
    bool worldHit = false;

    void Use() { used = true; }
};

} // namespace engine::input
