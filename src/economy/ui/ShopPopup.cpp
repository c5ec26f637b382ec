/*
 * Animates a popup in and out and reports when each animation has finished. SetActive is the entry
 * that also switches the object: on before Show starts its tweens, off only in the callback that
 * Hide runs at the end. Show and Hide kill the group's running tween before starting their own,
 * and open_ keeps the latest request for the callback to check.
 */
#include "economy/ui/ShopPopup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace InventorySystem {

namespace tween = engine::tween;

void ShopPopup::Show(std::function<void()> action) {
    open_ = true;
    if (engine::ui::Image* bg = backgroundImage.Get()) {
        tween::Kill(bg);
        bg->SetAlpha(0);
        tween::Fade(*bg, 0.8f, 0.2f);
    }
    if (engine::ui::RectTransform* panel = popupPanel.Get()) {
        tween::Kill(panel->transform());
        panel->transform().SetLocalScale({0, 0, 1});
        tween::Scale(panel->transform(), 1.0f, 0.2f).SetEase(tween::Ease::OutBack);
    }
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        if (action) action();
        return;
    }
    tween::Kill(group);
    group->interactable = true;
    tween::Fade(*group, 1, 0.1f).OnComplete([this, action] {
        if (engine::ui::CanvasGroup* g = canvasGroup.Get()) g->blocksRaycasts = true;
        if (action) action();
    });
}

void ShopPopup::Hide(std::function<void()> action) {
    open_ = false;
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        if (action) action();
        return;
    }
    tween::Kill(group);
    group->interactable = false;
    // During the fade-out the group no longer responds but still blocks raycasts, so taps can't
    // fall through to the screen behind until it is gone.
    tween::Fade(*group, 0, 0.1f).OnComplete([this, action] {
        if (engine::ui::CanvasGroup* g = canvasGroup.Get()) g->blocksRaycasts = false;
        if (action) action();
    });
}

void ShopPopup::SetActive(bool isActive, std::function<void()> onComplete) {
    if (isActive) gameObject().SetActive(true);
    engine::Ref<ShopPopup> self(this);
    auto done = [self, isActive, onComplete] {
        ShopPopup* me = self.Get();
        // open_ is read when the fade ends, so a popup reopened in the meantime stays on.
        // onComplete runs in either case.
        if (me && !isActive && !me->open_) me->gameObject().SetActive(false);
        if (onComplete) onComplete();
    };
    if (isActive)
        Show(done);
    else
        Hide(done);
}

} // namespace InventorySystem
