#include "shell/ToggleBackground.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace Kelvane::Common {

void ToggleBackground::SetActive(bool isActive) {
    if (engine::GameObject* knob = toggleTransform.Get()) {
        // Right when the "on" face shows (or the "off" face hides), left otherwise.
        float x = (isActive == IsOnToggle) ? kKnobTravel : -kKnobTravel;
        engine::tween::Kill(knob->transform());
        engine::tween::LocalMoveX(knob->transform(), x, kDuration);
    }
    if (engine::ui::CanvasGroup* g = canvasGroup.Get()) {
        engine::tween::Kill(g);
        engine::tween::Fade(*g, isActive ? 1.0f : 0.0f, kDuration);
    }
}

} // namespace Kelvane::Common
