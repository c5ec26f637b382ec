/*
 * Resolves each pointer event to target objects through HitTest, then calls the handler interfaces
 * found on their components. Every pointer has its own slot in pointers_, and PointerDown stores
 * there the objects that PointerMove and Release later use, so a press, its drag and its click
 * stay tied to the same targets. PointerUp runs a move before the release, so hover and drag are
 * current when the click is decided. The selected object is kept separately and receives the text
 * and keys. The file-wide flag taken carries the result of Execute back to the callers that report
 * a press.
 */
#include "platform/input/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/HitTest.h"

#include <algorithm>

namespace engine::input {

namespace {

constexpr int kMaxHandlers = 8;
constexpr double kMultiClickSeconds = 0.3;

// Whether a delivered event was taken by a willing handler.
bool taken = false;

// Runs `fn` on every handler of type H on `target` itself. Returns whether there was one.
template <class H, class F> bool Execute(GameObject* target, F&& fn) {
    // Handlers may destroy or disable components, so the ids are gathered first and each is looked
    // up again just before its call. Components beyond the first kMaxHandlers matches get no call.
    // The result tells whether a handler was found, even if it was gone by its turn.
    if (!target || !target->activeInHierarchy()) return false;
    ObjectId ids[kMaxHandlers];
    int n = 0;
    for (auto& c : target->Components())
        if (n < kMaxHandlers && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) ids[n++] = c->Id();
    for (int i = 0; i < n; ++i) {
        auto* c = static_cast<Component*>(Object::Find(ids[i]));
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* gate = dynamic_cast<IInteractable*>(c);
        // A component without IInteractable counts as willing. The flag is only ever raised here,
        // so a caller that wants to read it must clear it first.
        if (!gate || gate->IsInteractable()) taken = true;
        if (H* h = dynamic_cast<H*>(c)) fn(*h);
    }
    return n > 0;
}

// The nearest object from `start` up through its parents with a handler of type H.
template <class H> GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* g = start; g; g = g->Parent())
        for (auto& c : g->Components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return g;
    return nullptr;
}

template <class H, class F> GameObject* ExecuteHierarchy(GameObject* start, F&& fn) {
    GameObject* g = GetEventHandler<H>(start);
    if (g) Execute<H>(g, fn);
    return g;
}

GameObject* CommonAncestor(GameObject* a, GameObject* b) {
    // An object counts as its own ancestor: for a parent and its child the result is the parent.
    for (GameObject* x = a; x; x = x->Parent())
        for (GameObject* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}

} // namespace

EventSystem& EventSystem::Ensure() {
    if (Instance) return *Instance;
    // The system scene is made active only while the object is created, then the previous scene is
    // put back.
    Scene* active = SceneManager::ActiveScene();
    SceneManager::SetActiveScene(SceneManager::SystemScene());
    EventSystem* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    SceneManager::SetActiveScene(active);
    return *es;
}

void EventSystem::OnDestroy() {
    // Turning text input off here also tells textInputHook, so the platform's text input does not
    // outlast this object.
    if (textInputActive_) SetTextInputActive(false);
}

PointerEventData& EventSystem::State(int pointerId) {
    // The mouse (-1) uses slot 0 and fingers 0 to 9 use slots 1 to 10. Other ids are clamped to
    // the end slots, whereas Pointer returns null for them.
    int i = std::clamp(pointerId + 1, 0, kMaxPointers - 1);
    pointers_[i].pointerId = pointerId;
    return pointers_[i];
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    int i = pointerId + 1;
    return i >= 0 && i < kMaxPointers ? &pointers_[i] : nullptr;
}

GameObject* EventSystem::Raycast(Vec2 position, bool* worldHit) const {
    if (worldHit) *worldHit = false;
    HitTest* test = HitTest::Get();
    if (!test) return nullptr;
    // A widget hides any world object behind it, and worldHit then stays false.
    if (GameObject* g = test->RaycastUi(position)) return g;
    GameObject* g = test->RaycastWorld(position);
    if (g && worldHit) *worldHit = true;
    return g;
}

bool EventSystem::IsPointerOverUi(Vec2 position) const {
    HitTest* test = HitTest::Get();
    return test && test->RaycastUi(position) != nullptr;
}

namespace {
Vec3 ToWorld(Vec2 canvasPoint) {
    HitTest* test = HitTest::Get();
    return test ? test->CanvasToWorld(canvasPoint) : Vec3{canvasPoint.x, canvasPoint.y, 0};
}
} // namespace

void EventSystem::UpdateHover(PointerEventData& p, GameObject* over) {
    GameObject* old = p.pointerEnter.Get();
    if (old == over) return;
    // The shared ancestor and everything above it get neither exit nor enter. Moving from child B
    // to child C of the same parent sends an exit to B and an enter to C, and nothing to the
    // parent.
    GameObject* common = old && over ? CommonAncestor(old, over) : nullptr;
    for (GameObject* g = old; g && g != common; g = g->Parent())
        Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    // Changed between the two loops, so exit handlers still see the old object and enter handlers
    // see the new one.
    p.pointerEnter = over;
    for (GameObject* g = over; g && g != common; g = g->Parent())
        Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
}

void EventSystem::PointerDown(int pointerId, Vec2 position) {
    // Must come before the raycast, which would otherwise test positions from before this frame's
    // layout changes.
    if (HitTest* test = HitTest::Get()) test->Prepare();
    PointerEventData& p = State(pointerId);
    if (p.pressed) Release(p, false); // a lost release: finish the old press first
    p.position = p.pressPosition = position;
    p.delta = {0, 0};
    p.worldPosition = ToWorld(position);
    p.pressed = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.used = false;
    bool world = false;
    GameObject* hit = Raycast(position, &world);
    p.pointerCurrentRaycast = hit;
    p.worldHit = world;
    press_ = {hit, false, false};

    UpdateHover(p, hit);

    // Pressing anything but the selected object takes the selection away (a text field loses focus).
    GameObject* selectable = GetEventHandler<ISelectHandler>(hit);
    // Done before the down handlers run, so a selection made by one of them is not undone here. A
    // press on nothing clears the selection.
    if (selectable != selected_.Get()) SetSelectedGameObject(selectable);

    // The hover and selection calls above may have raised the flag, and only the down handlers
    // should count.
    taken = false;
    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    press_.downTaken = pressed && taken;
    // An object with only a click handler can still own the press. downTaken is already settled
    // and stays false in this case.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
    p.pointerPress = pressed;
    p.rawPointerPress = hit;

    // The drag target is looked up separately from the press target, so a button can hold the
    // press while a scroll view around it waits for the drag.
    GameObject* drag = GetEventHandler<IDragHandler>(hit);
    p.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::PointerMove(int pointerId, Vec2 position) {
    PointerEventData& p = State(pointerId);
    p.delta = position - p.position;
    p.position = position;
    p.worldPosition = ToWorld(position);
    bool mouse = pointerId == PointerEventData::kMouse;
    if (!p.pressed && !mouse) return; // a finger that is not down is nowhere
    bool world = false;
    GameObject* over = Raycast(position, &world);
    p.pointerCurrentRaycast = over;
    p.worldHit = world;
    UpdateHover(p, over);

    GameObject* drag = p.pointerDrag.Get();
    if (!p.pressed || !drag) return;
    // The distance is measured from the press point, not from the last move. With the default
    // threshold of 20, a move from (0, 0) to (12, 16) is exactly 20 and begins the drag.
    if (!p.dragging && Distance(position, p.pressPosition) >= dragThreshold) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        // Set after the begin handlers, which therefore still see dragging as false. The same move
        // then goes on to deliver the first OnDrag.
        p.dragging = true;
    }
    if (p.dragging) {
        // The drag takes over from a different pressed object, which gets its up now. Clearing
        // pointerPress keeps Release from sending a second up or a click.
        if (GameObject* pressed = p.pointerPress.Get(); pressed && pressed != drag) {
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
            p.eligibleForClick = false;
            p.pointerPress = nullptr;
            p.rawPointerPress = nullptr;
        }
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p); });
    }
}

void EventSystem::PointerUp(int pointerId, Vec2 position) {
    PointerEventData& p = State(pointerId);
    if (!p.pressed) return;
    // Brings pointerCurrentRaycast to the release point, which Release compares with the pressed
    // object.
    PointerMove(pointerId, position);
    Release(p, true);
}

void EventSystem::PointerCancel(int pointerId) {
    PointerEventData& p = State(pointerId);
    if (p.pressed) Release(p, false);
}

void EventSystem::Release(PointerEventData& p, bool click) {
    GameObject* pressed = p.pointerPress.Get();
    if (pressed) Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(p.pointerCurrentRaycast.Get());
    // The nearest click handler under the pointer must be the very object that took the press, so
    // a press taken by a child with only a down handler does not click its parent.
    if (click && pressed && pressed == clickHandler && p.eligibleForClick) {
        double now = Time::unscaledTimeAsDouble();
        // Each click is timed against the one before it. Clicks at 1.0 s and 1.2 s count 1 and 2,
        // and one at 1.6 s starts again at 1 because 0.4 s have passed.
        p.clickCount = now - p.clickTime < kMultiClickSeconds ? p.clickCount + 1 : 1;
        p.clickTime = now;
        taken = false;
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
        // press_ is shared by all pointers, so the result is stored only if this press hit the
        // same object as the latest one.
        if (press_.hit.Get() == p.rawPointerPress.Get()) press_.clickTaken = taken;
    }
    if (GameObject* drag = p.pointerDrag.Get(); drag && p.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    // The press state is cleared only after the up, click and end-drag handlers have run, since
    // they receive it through p.
    p.pressed = false;
    p.dragging = false;
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    // A lifted finger is over nothing, while the mouse keeps its hover after a release.
    if (p.pointerId != PointerEventData::kMouse) UpdateHover(p, nullptr);
}

void EventSystem::Scroll(Vec2 position, Vec2 delta) {
    PointerEventData& p = State(PointerEventData::kMouse);
    p.position = position;
    p.scrollDelta = delta;
    GameObject* over = Raycast(position);
    ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(p); });
    // Cleared so that later mouse events do not carry an old scroll amount.
    p.scrollDelta = {0, 0};
}

void EventSystem::SetSelectedGameObject(GameObject* g) {
    GameObject* old = selected_.Get();
    if (old == g) return;
    // Stored before the callbacks, so a handler that asks for the selection gets the new object.
    selected_ = g;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have selected something else or destroyed g, and then g must not be
    // told it was selected.
    if (g && selected_.Get() == g) Execute<ISelectHandler>(g, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::HasTextFocus() const {
    GameObject* g = selected_.Get();
    if (!g) return false;
    for (auto& c : g->Components())
        if (c->isActiveAndEnabled() && dynamic_cast<ITextInputHandler*>(c.get())) return textInputActive_;
    return false;
}

bool EventSystem::SubmitText(std::string_view utf8) {
    bool any = false;
    size_t start = 0;
    auto flush = [&](size_t end) {
        if (end > start) {
            std::string_view run = utf8.substr(start, end - start);
            Execute<ITextInputHandler>(selected_.Get(),
                                       [&](ITextInputHandler& h) { any = h.OnTextInput(run) || any; });
        }
    };
    // Splits the text at control characters and sends the pieces in order: "ab\bc" gives "ab",
    // Backspace, "c". Scanning single bytes works because no byte of a multi-byte UTF-8 character
    // equals a control character. The selection is read again for each piece, so a key that moves
    // it redirects the rest.
    for (size_t i = 0; i < utf8.size(); ++i) {
        char ch = utf8[i];
        if (ch == '\n' || ch == '\r' || ch == '\b') {
            flush(i);
            start = i + 1;
            any = SubmitKey(ch == '\b' ? TextKey::Backspace : TextKey::Enter) || any;
        }
    }
    flush(utf8.size());
    return any;
}

bool EventSystem::SubmitKey(TextKey key) {
    bool any = false;
    // The handler call stands left of ||, so it runs even when an earlier handler has already
    // returned true.
    Execute<ITextInputHandler>(selected_.Get(), [&](ITextInputHandler& h) { any = h.OnTextKey(key) || any; });
    return any;
}

void EventSystem::SetTextInputActive(bool active, Rect area) {
    // The flag changes even when no hook is plugged in, and HasTextFocus depends on it.
    textInputActive_ = active;
    if (textInputHook) textInputHook(active, area);
}

} // namespace engine::input
