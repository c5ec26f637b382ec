/*
 * Passes the click of the wrapped button on to onClick, and gives sound and scale feedback already
 * on the press, before it is known whether a click follows.
 */
#include "shell/MyButton.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "shell/SettingManager.h"

namespace Kelvane::Common {

void MyButton::Awake() {
    if (!button) button = GetComponent<engine::ui::Button>();
    if (engine::ui::Button* b = button.Get()) b->onClick.AddListener([this] { onClick.Invoke(); });
}

void MyButton::OnPointerDown(engine::input::PointerEventData&) {
    if (isSound) SettingManager::Play(audioType);
    if (!isScale) return;
    engine::GameObject* g = scaleHolder.Get();
    if (!g) g = &gameObject();
    // Stops a pop still running, so a quick second press starts again from scaleStart.
    engine::tween::Kill(g->transform());
    g->transform().SetLocalScale({scaleStart.x, scaleStart.y, 1});
    engine::tween::Scale(g->transform(), {scaleEnd.x, scaleEnd.y, 1}, scaleDuration);
}

} // namespace Kelvane::Common
