/*
 * Turns presses, drags and code calls into one number and shows it on the fill and handle. Pointer
 * positions become a 0 to 1 fraction, the fraction becomes a value within the range, and Set, the
 * only writer of value_, cleans it, moves the visuals and then tells the listeners. Visuals are
 * worked out from value_ each time and never read back.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/Image.h"

#include <cmath>

namespace engine::ui {

// A max below min collapses the range to min, so std::clamp in Clean gets ordered bounds. The
// stored value is then refitted, which can raise onValueChanged.
void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max < min ? min : max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}

float Slider::Clean(float v) const {
    // NaN would pass through the clamp and compare unequal to itself, so Set would report a change
    // each time. Infinities also become min_.
    if (!std::isfinite(v)) v = min_;
    v = std::clamp(v, min_, max_);
    return whole_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clean(v);
    bool changed = v != value_;
    value_ = v;
    // Runs before the event, so a listener sees the fill and handle already in place.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float n) { Set(Lerp(min_, max_, Clamp01(n)), true); }

void Slider::SetFillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto setAxis = [axis](Vec2 v, float x) {
        if (axis == 0) v.x = x;
        else v.y = x;
        return v;
    };
    if (RectTransform* f = fill_.Get()) {
        auto* image = dynamic_cast<Image*>(f->graphic());
        if (image && image->type == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else if (reverse) {
            f->SetAnchorMin(setAxis(f->anchorMin(), 1 - n));
            f->SetAnchorMax(setAxis(f->anchorMax(), 1));
        } else {
            f->SetAnchorMin(setAxis(f->anchorMin(), 0));
            f->SetAnchorMax(setAxis(f->anchorMax(), n));
        }
    }
    if (RectTransform* h = handle_.Get()) {
        float at = reverse ? 1 - n : n;
        h->SetAnchorMin(setAxis(h->anchorMin(), at));
        h->SetAnchorMax(setAxis(h->anchorMax(), at));
    }
}

void Slider::SetFromPointer(Vec2 p) {
    // The track is the handle's (or the fill's) parent, or the slider itself.
    RectTransform* area = &rectTransform();
    RectTransform* part = handle_ ? handle_.Get() : fill_.Get();
    if (part && part->gameObject().Parent())
        if (RectTransform* parent = RectTransform::Of(*part->gameObject().Parent())) area = parent;
    Vec2 local = area->CanvasToLocal(p);
    Rect r = area->rect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float extent = vertical ? r.h : r.w;
    if (extent <= 0) return;
    // For r.x = -100, width 200 and local.x = -50 this gives 0.25, or 0.75 after reversing.
    float n = vertical ? (local.y - r.y) / extent : (local.x - r.x) / extent;
    n = Clamp01(n);
    SetNormalizedValue(reverse ? 1 - n : n);
}

void Slider::OnPointerDown(input::PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(e.position);
}

void Slider::OnDrag(input::PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(input::PointerEventData&) {}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // direction is a public field with no setter, so a change to it shows up here.
    UpdateVisuals();
}

} // namespace engine::ui
