/*
 * Turns pointer events and the interactable state into a tint and an on-screen scale. The handlers
 * only set the pressed and hovered flags, and ApplyLook derives the whole look from them.
 * LateUpdate applies it again on drawn frames, which picks up changes to the switch or to a canvas
 * group that raise no event here.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    for (const GameObject* g = &gameObject(); g; g = g->Parent()) {
        RectTransform* rt = RectTransform::Of(*g);
        CanvasGroup* cg = rt ? rt->canvasGroup() : nullptr;
        if (!cg || !cg->enabled()) continue;
        if (!cg->interactable) return false;
        // This group's own switch has been checked already; only the groups above it are left out.
        if (cg->ignoreParentGroups) break;
    }
    return true;
}

void Selectable::Awake() {
    UiBehaviour::Awake();
    if (!target_) target_ = rectTransform().graphic();
}

void Selectable::OnDisable() {
    // Clearing both flags keeps a press cut short by disabling from showing when the widget
    // returns.
    pressed_ = hovered_ = false;
    ApplyLook();
}

void Selectable::LateUpdate() {
    // The look is only a picture: with nothing drawn it waits for the next drawn frame, whose
    // LateUpdate comes before the picture is made.
    if (World::NothingDrawn()) return;
    ApplyLook();
}

void Selectable::ApplyLook() {
    bool on = IsInteractable();
    bool down = on && IsPressed();
    if (tint)
        if (Graphic* g = target_.Get())
            g->SetStateTint(!on        ? colors.disabled
                            : down     ? colors.pressed
                            : hovered_ ? colors.highlighted
                                       : colors.normal);
    rectTransform().SetVisualScale(down ? pressedScale : 1);
}

void Selectable::OnPointerDown(input::PointerEventData&) {
    pressed_ = true;
    // IsPressed needs both flags, so a press counts as being over the widget even without an enter
    // event. Sliding off then drops the pressed look, and sliding back restores it until release.
    hovered_ = true;
    ApplyLook();
}

void Selectable::OnPointerUp(input::PointerEventData&) {
    pressed_ = false;
    ApplyLook();
}

void Selectable::OnPointerEnter(input::PointerEventData&) {
    hovered_ = true;
    ApplyLook();
}

void Selectable::OnPointerExit(input::PointerEventData&) {
    hovered_ = false;
    ApplyLook();
}

} // namespace engine::ui
