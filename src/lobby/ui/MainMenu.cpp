/*
 * Fades the lobby's main panel in or out through its CanvasGroup, switching input at once and
 * cancelling any fade still running on the group, so the latest Show or Hide decides where the
 * panel ends up.
 */
#include "lobby/ui/MainMenu.h"

#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace Kelvane::Lobby {

void MainMenu::Show(float duration) {
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->interactable = true;
    group->blocksRaycasts = true;
    engine::tween::Kill(group);
    engine::tween::Fade(*group, 1, duration);
}

void MainMenu::Hide(float duration) {
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->interactable = false;
    group->blocksRaycasts = false;
    engine::tween::Kill(group);
    engine::tween::Fade(*group, 0, duration);
}

} // namespace Kelvane::Lobby
