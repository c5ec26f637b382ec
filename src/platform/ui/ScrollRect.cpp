/*
 * Moves a content rectangle within a view in response to drags, wheel steps and its own velocity.
 * CalculateOffset is the shared rule for the limits: it gives the correction that brings content
 * back, and each caller decides whether to apply it at once, in part or over time. Drag events
 * place the content directly, while LateUpdate measures the drag's velocity, carries the motion on
 * after release and reports changes. Positions are written through SetContentPosition, which
 * protects the locked axes.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/Time.h"

#include <cmath>

namespace engine::ui {

namespace {

// Turns the distance pulled past an edge into the smaller distance shown, keeping its sign and
// staying below viewSize. With a view of 1000, a pull of 100 gives (1 - 1 / 1.055) * 1000, about
// 52.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// One step of a damped spring towards target; velocity is carried between calls, so the caller
// must keep it for each axis.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target from either side; it then stops there
    // instead of swinging back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

} // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return RectTransform::Of(gameObject());
}

bool ScrollRect::Bounds(Rect& view, Rect& content) {
    RectTransform* c = content_.Get();
    RectTransform* v = viewport();
    if (!c || !v) return false;
    Mat2D vm, cm;
    Rect vr, cr;
    if (!v->GetCanvasFrame(vm, vr) || !c->GetCanvasFrame(cm, cr)) return false;
    view = vr;
    // Content is taken through canvas space into the viewport's space, so the two rectangles can
    // be compared even when their parents or scales differ.
    content = BoundsOf(vm.Inverse() * cm, cr);
    return true;
}

// The offset is worked out for content moved by delta from where it is now, without moving it. It
// is zero for unrestricted movement, a locked axis or missing bounds.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) {
    Vec2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    Rect view, content;
    if (!Bounds(view, content)) return offset;
    content.x += delta.x;
    content.y += delta.y;
    if (horizontal) {
        if (content.w <= view.w) offset.x = view.x - content.x; // short content keeps to the left
        else if (content.x > view.x) offset.x = view.x - content.x;
        else if (content.x + content.w < view.x + view.w) offset.x = view.x + view.w - (content.x + content.w);
    }
    if (vertical) {
        float vTop = view.y + view.h, cTop = content.y + content.h;
        if (content.h <= view.h) offset.y = vTop - cTop; // short content keeps to the top
        else if (cTop < vTop) offset.y = vTop - cTop;
        else if (content.y > view.y) offset.y = view.y - content.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content_.Get();
    if (!c) return;
    Vec2 now = c->anchoredPosition();
    // A locked axis keeps its present coordinate, so callers may compute both freely.
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p == now) return;
    c->SetAnchoredPosition(p);
}

Vec2 ScrollRect::normalizedPosition() {
    Rect view, content;
    if (!Bounds(view, content)) return {0, 1};
    float x = content.w > view.w ? (view.x - content.x) / (content.w - view.w) : 0;
    // With a view of 1000 at y 0 and content of 3000, content.y = -2000 gives 1 (top) and 0 gives
    // 0 (bottom). Content that fits counts as being at the top.
    float y = content.h > view.h ? (view.y - content.y) / (content.h - view.h) : 1;
    return {Clamp01(x), Clamp01(y)};
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    RectTransform* c = content_.Get();
    Rect view, content;
    if (!c || !Bounds(view, content)) return;
    Vec2 p = c->anchoredPosition();
    // Adds the difference between the wanted and present left edge, which works for whatever
    // anchors and pivot the content has.
    if (horizontal && content.w > view.w) p.x += (view.x - Clamp01(n.x) * (content.w - view.w)) - content.x;
    if (vertical && content.h > view.h) p.y += (view.y - Clamp01(n.y) * (content.h - view.h)) - content.y;
    SetContentPosition(p);
    velocity_ = {0, 0};
}

// A press stops any glide at once, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(input::PointerEventData&) { velocity_ = {0, 0}; }

void ScrollRect::OnBeginDrag(input::PointerEventData& e) {
    RectTransform* c = content_.Get();
    if (!c || !isActiveAndEnabled()) return;
    // From where the finger went down, so the content stays under it (the drag threshold is not lost).
    pointerStart_ = viewport()->CanvasToLocal(e.pressPosition);
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(input::PointerEventData& e) {
    RectTransform* c = content_.Get();
    if (!dragging_ || !c || !isActiveAndEnabled()) return;
    Vec2 local = viewport()->CanvasToLocal(e.position);
    // Measured from the start of the drag rather than the last event, so resistance past an edge
    // does not build up from event to event.
    Vec2 pos = contentStart_ + (local - pointerStart_);
    Vec2 offset = CalculateOffset(pos - c->anchoredPosition());
    pos += offset;
    if (movementType == MovementType::Elastic) {
        Rect view, content;
        if (Bounds(view, content)) {
            // The offset has already put pos at the edge; this gives part of the pull back. A pull
            // of 100 past a view of 1000 leaves the content about 52 outside.
            if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.w);
            if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.h);
        }
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(input::PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(input::PointerEventData& e) {
    RectTransform* c = content_.Get();
    if (!c || !isActiveAndEnabled()) return;
    Vec2 d = e.scrollDelta;
    if (vertical && !horizontal) d = {0, d.y};
    // A horizontal-only view also answers to an ordinary wheel, whose vertical step takes
    // precedence over a sideways one.
    if (horizontal && !vertical) d = {d.y != 0 ? d.y : d.x, 0};
    Vec2 pos = c->anchoredPosition() + Vec2{d.x, -d.y} * scrollSensitivity;
    // Wheel steps stop at the edge even in elastic mode, with no stretch.
    if (movementType != MovementType::Unrestricted) pos += CalculateOffset(pos - c->anchoredPosition());
    SetContentPosition(pos);
    velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.Get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    Vec2 pos = c->anchoredPosition();
    if (!dragging_) {
        Vec2 offset = CalculateOffset({0, 0});
        // At rest and inside the limits nothing is written, so the content can be moved from
        // elsewhere.
        if (offset != Vec2{0, 0} || velocity_ != Vec2{0, 0}) {
            float* p[2] = {&pos.x, &pos.y};
            float* v[2] = {&velocity_.x, &velocity_.y};
            float off[2] = {offset.x, offset.y};
            for (int axis = 0; axis < 2; ++axis) {
                // Each axis is settled separately: one may spring back while the other still
                // glides.
                if (movementType == MovementType::Elastic && off[axis] != 0) {
                    *p[axis] = SmoothDamp(*p[axis], *p[axis] + off[axis], *v[axis], elasticity, dt);
                    if (std::fabs(*v[axis]) < 1) *v[axis] = 0;
                } else if (inertia) {
                    *v[axis] *= std::pow(decelerationRate, dt);
                    if (std::fabs(*v[axis]) < 1) *v[axis] = 0;
                    *p[axis] += *v[axis] * dt;
                } else {
                    *v[axis] = 0;
                }
            }
            // The glide may have run past an edge during this step, so the new position is
            // corrected before it is written.
            if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
            SetContentPosition(pos);
        }
    } else if (inertia) {
        Vec2 now = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends towards the latest speed, by 20% for a dt of 0.02, so one uneven frame does not
        // decide the flick.
        velocity_ = Lerp(velocity_, now, std::min(1.0f, dt * 10));
    }
    prevPosition_ = c->anchoredPosition();
    Vec2 n = normalizedPosition();
    // The stored value starts at (-1, -1), outside the 0..1 range, so the first update that gets
    // here reports the position.
    if (n != lastNormalized_) {
        lastNormalized_ = n;
        onValueChanged.Invoke(n);
    }
}

} // namespace engine::ui
