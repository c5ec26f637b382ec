/*
 * Animates a popup in and out through three separate targets: the background's alpha, the panel's
 * scale and the canvas group's alpha. The group's fade decides when input changes and when the
 * action runs; without a group the action runs at once. SetActive wraps Show and Hide to switch
 * the group's object as well.
 */
#include "shell/PopupMenu.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace Kelvane::Common {

namespace tw = engine::tween;

void PopupMenu::MakeHidden() {
    if (engine::ui::CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = 0;
        g->interactable = false;
        g->blocksRaycasts = false;
    }
}

void PopupMenu::Show(Action action) {
    if (engine::ui::Image* bg = backgroundImage.Get()) {
        tw::Kill(bg);
        bg->SetAlpha(0);
        tw::Fade(*bg, 0.8f, 0.2f).SetUpdate(ignoreTimeScale);
    }
    if (engine::GameObject* panel = popupPanel.Get()) {
        tw::Kill(panel->transform());
        // The pop starts from zero width and height, with z kept at 1. It lasts 0.2 s, so input
        // opens at 0.1 s, while the panel is still growing.
        panel->transform().SetLocalScale({0, 0, 1});
        tw::Scale(panel->transform(), 1.0f, 0.2f).SetEase(tw::Ease::OutBack).SetUpdate(ignoreTimeScale);
    }
    if (engine::ui::CanvasGroup* g = canvasGroup.Get()) {
        tw::Kill(g);
        engine::Ref<engine::ui::CanvasGroup> ref(g);
        tw::Fade(*g, 1, 0.1f).SetUpdate(ignoreTimeScale).OnComplete([ref, action] {
            if (engine::ui::CanvasGroup* group = ref.Get()) {
                group->interactable = true;
                group->blocksRaycasts = true;
            }
            if (action) action();
        });
    } else if (action) {
        action();
    }
}

void PopupMenu::Hide(Action action) {
    if (engine::ui::CanvasGroup* g = canvasGroup.Get()) {
        tw::Kill(g);
        engine::Ref<engine::ui::CanvasGroup> ref(g);
        // Buttons stop reacting at once, but raycasts stay blocked until the fade ends, so taps do
        // not fall through the fading popup.
        g->interactable = false;
        tw::Fade(*g, 0, 0.1f).SetUpdate(ignoreTimeScale).OnComplete([ref, action] {
            if (engine::ui::CanvasGroup* group = ref.Get()) group->blocksRaycasts = false;
            if (action) action();
        });
    } else if (action) {
        action();
    }
}

void PopupMenu::SetActive(bool isActive, Action onComplete) {
    engine::Ref<engine::ui::CanvasGroup> ref = canvasGroup;
    // Switched on before Show so the fade is visible; when hiding, the object stays on until done
    // runs.
    if (isActive)
        if (engine::ui::CanvasGroup* g = ref.Get()) g->gameObject().SetActive(true);
    auto done = [ref, isActive, onComplete] {
        if (engine::ui::CanvasGroup* g = ref.Get()) g->gameObject().SetActive(isActive);
        if (onComplete) onComplete();
    };
    if (isActive)
        Show(done);
    else
        Hide(done);
}

} // namespace Kelvane::Common
