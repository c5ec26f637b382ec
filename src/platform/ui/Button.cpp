/*
 * Pointer clicks and code share one path, so both obey the same checks.
 */
#include "platform/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(input::PointerEventData&) { Press(); }

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

} // namespace engine::ui
