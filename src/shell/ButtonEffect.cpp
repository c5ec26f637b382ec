/*
 * Turns pointer events into short scale tweens on one object: down goes to downScale, while up and
 * exit both go to upScale, and only up asks for the click.
 */
#include "shell/ButtonEffect.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "shell/SettingManager.h"

namespace Kelvane::Common {

namespace tw = engine::tween;

engine::GameObject& ButtonEffect::Target() {
    if (engine::GameObject* h = holder.Get()) return *h;
    return gameObject();
}

void ButtonEffect::ScaleTo(float scale, bool sound) {
    engine::GameObject& g = Target();
    tw::Kill(g.transform());
    tw::Tween t = tw::Scale(g.transform(), scale, duration).SetEase(easing);
    // The click is tied to the tween's end, so it sounds about duration seconds after the release.
    if (sound && isSound) t.OnComplete([] { SettingManager::Play(AudioType::BUTTON_CLICK); });
}

void ButtonEffect::OnPointerDown(engine::input::PointerEventData&) {
    ScaleTo(downScale, false);
}
void ButtonEffect::OnPointerUp(engine::input::PointerEventData&) {
    ScaleTo(upScale, true);
}
void ButtonEffect::OnPointerExit(engine::input::PointerEventData&) {
    ScaleTo(upScale, false);
}

} // namespace Kelvane::Common
